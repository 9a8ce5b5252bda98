#include "network/http/HttpClient.h"

#include "core/common/IDeviceManager.h"
#include "core/settings/ISettings.h"
#include "network/http/HttpClientPrivate.h"
#include "network/http/HttpRequestPrivate.h"
#include "network/http/IConnectionDialogs.h"
#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QThread>

#include <boost/make_shared.hpp>

namespace Network {

namespace {

const int kSessionMs = 10800000;   // 3 hours

bool OnOwnThread(const QObject* object)
{
    return QThread::currentThread() == object->thread();
}

// The dialogs to ask the user with; empty when no screen offers them or none is there to show
// them on.
boost::shared_ptr<IConnectionDialogs> DialogsToAskWith()
{
    const auto found = ResolveList<IConnectionDialogs>(std::string(), 1);
    if (found.empty() || !found.front()->CanAsk())
        return {};
    return found.front();
}

} // namespace

const std::string HttpClient::ComponentName = "HttpClient";

HttpClient::HttpClient()
    : System::QZComponentBase(ComponentName)
{
    RegisterHttpMetaTypes();
    qRegisterMetaType<Network::ConnectionPermission>("Network::ConnectionPermission");
}

HttpClient::~HttpClient()
{
    delete executor_;
}

void HttpClient::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IHttpClient>(this);
}

void HttpClient::Initialize()
{
    connect(this, &HttpClient::SignalConnectionAllowed, this, &HttpClient::OnConnectionAllowed);
    connect(this, &HttpClient::SignalConnectionForbidden, this, &HttpClient::OnConnectionForbidden);
    connect(this, &HttpClient::SignalProcess, this, &HttpClient::OnSignalProcess);
    connect(&sessionTimer_, &QTimer::timeout, this, &HttpClient::OnSessionTimer);
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &HttpClient::OnApplicationAboutToClose);
    const ConnectionPermission permission = GetConnectionPermission();
    if (permission == AllowedForSession || permission == DeniedForSession)
        SetConnectionPermission(Ask, false);
    const auto devices = ResolveList<Mobility::IDeviceManager>(std::string(), 1);
    if (!devices.empty())
        if (auto* object = dynamic_cast<QObject*>(devices.front().get()))
            if (object->metaObject()->indexOfSignal("SignalActivate(bool)") >= 0)
                connect(object, SIGNAL(SignalActivate(bool)), this, SLOT(OnActivate(bool)));
}

void HttpClient::Deinitialize()
{
    sessionTimer_.stop();
    if (executor_) {
        emit executor_->SignalAbort();
        emit executor_->SignalStop();
        delete executor_;
        executor_ = nullptr;
    }
    System::QZComponentBase::Deinitialize();
}

IHttpRequestPrivatePtr HttpClient::CreateRequest(const HttpRequestInfo& info, const boost::shared_ptr<QIODevice>& output)
{
    auto request = boost::make_shared<HttpRequestPrivate>(info, output);
    // Its slots are called on this thread, and its queued signals must arrive here.
    if (!OnOwnThread(this))
        request->moveToThread(thread());
    return request;
}

void HttpClient::Post(const IHttpRequestPrivatePtr& request, const boost::shared_ptr<QIODevice>& body)
{
    if (const auto own = boost::dynamic_pointer_cast<HttpRequestPrivate>(request))
        own->SetBodyDevice(body);
    Submit(request, HttpPost);
}

void HttpClient::Post(const IHttpRequestPrivatePtr& request, const QByteArrayPtr& body)
{
    if (const auto own = boost::dynamic_pointer_cast<HttpRequestPrivate>(request))
        own->SetBodyData(body);
    Submit(request, HttpPost);
}

void HttpClient::Get(const IHttpRequestPrivatePtr& request)
{
    Submit(request, HttpGet);
}

void HttpClient::Head(const IHttpRequestPrivatePtr& request)
{
    Submit(request, HttpHead);
}

void HttpClient::Submit(const IHttpRequestPrivatePtr& request, HttpMethod method)
{
    const auto own = boost::dynamic_pointer_cast<HttpRequestPrivate>(request);
    if (!own)
        return;   // not made by CreateRequest of this client
    if (!OnOwnThread(this)) {
        QMetaObject::invokeMethod(this, [this, request, method] { Submit(request, method); }, Qt::QueuedConnection);
        return;
    }
    if (own->IsAborted())
        return;
    own->SetMethod(method);
    if (closing_) {
        QZ_LOG(2, "HttpClient", QStringLiteral("Request refused while the application closes: %1")
                                    .arg(own->GetInfo().url.toString()));
        own->OnError(OperationCanceled);
        return;
    }
    emit SignalProcess(own);
}

void HttpClient::OnSignalProcess(Network::HttpRequestPrivatePtr request)
{
    waiting_.append(request);
    CheckConnectionPermission(request->GetInfo().reason);
}

bool HttpClient::Allows(ConnectionPermission permission)
{
    return permission == Automatically || permission == AllowedForSession;
}

void HttpClient::CheckConnectionPermission(const System::UIString& reason)
{
    const ConnectionPermission permission = GetConnectionPermission();
    if (Allows(permission)) {
        emit SignalConnectionAllowed();
    } else if (permission == DeniedForSession || permission == Never) {
        emit SignalConnectionForbidden(ConnectionForbidden);
    } else if (permission == Ask) {
        if (requestDialog_)
            return;   // the open question answers for this request too
        const auto dialogs = DialogsToAskWith();
        QObject* dialog = dialogs ? dialogs->OpenConnectionRequest(reason) : nullptr;
        if (!dialog) {
            emit SignalConnectionForbidden(ConnectionForbidden);
            return;
        }
        requestDialog_ = dialog;
        requestReason_ = reason;
        connect(dialog, SIGNAL(RightBtn()), this, SLOT(OnCheckConnectionPermission()));
        connect(dialog, SIGNAL(LeftBtn()), this, SLOT(OnConnectionLater()));
    }
}

void HttpClient::OnCheckConnectionPermission()
{
    System::UIString reason = System::UIString::null;
    if (sender() && sender() == requestDialog_.data()) {
        // The question has been answered and is closing: a new one may be asked.
        reason = requestReason_;
        requestDialog_.clear();
    }
    CheckConnectionPermission(reason);
}

void HttpClient::OnConnectionAllowed()
{
    const QList<HttpRequestPrivatePtr> waiting = waiting_;
    waiting_.clear();
    for (const HttpRequestPrivatePtr& request : waiting)
        SubmitRequest(request);
}

void HttpClient::OnConnectionForbidden(Network::NetworkError error)
{
    const QList<HttpRequestPrivatePtr> waiting = waiting_;
    waiting_.clear();
    for (const HttpRequestPrivatePtr& request : waiting)
        request->OnError(error);
}

void HttpClient::SubmitRequest(const HttpRequestPrivatePtr& request)
{
    if (!executor_) {
        executor_ = new HttpClientPrivate;
        connect(executor_, &HttpClientPrivate::SignalDataReadProgress, this, &HttpClient::OnDataReadProgress);
    }
    if (request->IsHandedOver()) {
        request->OnError(AlreadyStarted);
        return;
    }
    request->SetHandedOver();
    HttpRequestPrivate* key = request.get();
    if (active_.find(key) == active_.end()) {
        active_[key] = request;
        connect(key, &HttpRequestPrivate::SignalFinished, this, &HttpClient::OnSignalFinished);
        connect(key, &HttpRequestPrivate::SignalRedirect, this, &HttpClient::OnRedirect);
        connect(key, &HttpRequestPrivate::SignalError, this, &HttpClient::OnSignalError);
    }
    emit executor_->SignalProcess(request);
}

void HttpClient::OnSignalFinished(Network::HttpRequestPrivate* request)
{
    if (!request)
        return;
    disconnect(request, nullptr, this, nullptr);
    active_.erase(request);
}

void HttpClient::OnSignalError(Network::NetworkError error, Network::HttpRequestPrivate* request)
{
    if (static_cast<int>(error) == 11) {
        SetConnectionPermission(Never, false);
        sessionTimer_.stop();
    }
    OnSignalFinished(request);
}

void HttpClient::OnDataReadProgress(qint64 bytes_received)
{
    emit SignalDataReadProgress(bytes_received);
}

void HttpClient::OnRedirect(Network::HttpRequestPrivate* request, QString new_url)
{
    if (!request || new_url.isEmpty())
        return;
    HttpRequestInfo info = request->GetInfo();
    info.url = QUrl(new_url);
    request->SetInfo(info);
    const auto found = active_.find(request);
    if (found == active_.end())
        return;
    const HttpRequestPrivatePtr own = found->second;
    // The new address needs the same permission as the first one.
    if (!Allows(GetConnectionPermission())) {
        own->OnError(ConnectionForbidden);
        return;
    }
    own->ClearHandedOver();
    SubmitRequest(own);
}

void HttpClient::Restart()
{
    if (!executor_)
        return;
    emit executor_->SignalAbort();
    emit executor_->SignalStop();
    emit executor_->SignalReStart();
}

void HttpClient::ForceConnect()
{
    if (!Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal)) {
        QZ_LOG(2, "HttpClient", QStringLiteral("ForceConnect: no network settings"));
        emit ForcedConnectDecided(false);
        return;
    }
    const ConnectionPermission permission = GetConnectionPermission();
    if (permission == Automatically) {
        emit ForcedConnectDecided(true);
    } else if (permission >= DeniedForSession && permission <= AllowedForSession) {
        SetConnectionPermission(AllowedForSession, false);
        sessionTimer_.start(kSessionMs);
        emit ForcedConnectDecided(true);
    } else if (permission == Never) {
        const auto dialogs = DialogsToAskWith();
        if (!dialogs) {
            emit ForcedConnectDecided(true);   // nobody to ask: the caller may go on
            return;
        }
        emit SignalAboutToShowConnectDlg();
        QObject* dialog = dialogs->OpenForcedConnect();
        if (!dialog) {
            emit ForcedConnectDecided(true);
            return;
        }
        connect(dialog, SIGNAL(DecisionMade(Network::ConnectionPermission)), this,
                SLOT(OnForcedDecisionMade(Network::ConnectionPermission)));
    }
}

void HttpClient::OnForcedDecisionMade(Network::ConnectionPermission cp)
{
    if (cp == AllowedForSession)
        sessionTimer_.start(kSessionMs);
    if (cp == AllowedForSession || cp == Automatically) {
        if (Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal))
            SetConnectionPermission(cp, false);
        emit ForcedConnectDecided(true);
        return;
    }
    emit ForcedConnectDecided(false);
}

void HttpClient::OnConnectionLater()
{
    if (sender() && sender() == requestDialog_.data())
        requestDialog_.clear();   // answered and closing
    SetConnectionPermission(DeniedForSession, false);
    emit SignalConnectionForbidden(ConnectionForbidden);
}

void HttpClient::OnSessionTimer()
{
    const ConnectionPermission permission = GetConnectionPermission();
    if (permission == DeniedForSession || permission == AllowedForSession)
        SetConnectionPermission(Ask, false);
    sessionTimer_.stop();
}

void HttpClient::OnActivate(bool active)
{
    if (!active)
        OnSessionTimer();
}

bool HttpClient::IsConnectionAllowed()
{
    return GetConnectionPermission() == Automatically;
}

ConnectionPermission HttpClient::GetConnectionPermission()
{
    const auto devices = ResolveList<Mobility::IDeviceManager>(std::string(), 1);
    if (devices.empty())
        return Never;
    return devices.front()->GetNetworkState() == Mobility::IDeviceManager::NetworkStateOnline ? Automatically : Never;
}

void HttpClient::SetConnectionPermission(ConnectionPermission value, bool onlyRaise)
{
    if (!IsConnectionPermissionConfigurable())
        return;
    if (static_cast<int>(value) == rememberedPermission_)
        return;
    rememberedPermission_ = value;
    if (const Core::ISettingEntryPtr entry = Core::GetSettingEntry(QStringLiteral("Network"), Core::ScopeGlobal)) {
        if (!onlyRaise || GetConnectionPermission() < value) {
            entry->SetInt(QStringLiteral("ConnectionPermission"), value);
            sessionTimer_.start(kSessionMs);
        }
    }
    emit SignalConnectionPermissionChanged();
}

bool HttpClient::SupportsSsl()
{
    static const bool answer = QSslSocket::supportsSsl();   // asked once per process
    return answer;
}

void HttpClient::OnApplicationAboutToClose()
{
    closing_ = true;
    disconnect(this, &HttpClient::SignalProcess, nullptr, nullptr);
    sessionTimer_.stop();
    const QList<HttpRequestPrivatePtr> waiting = waiting_;
    waiting_.clear();
    for (const HttpRequestPrivatePtr& request : waiting)
        request->OnError(OperationCanceled);
}

} // namespace Network
