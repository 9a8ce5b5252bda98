#include "system/strings/UIString.h"

#include <QCoreApplication>
#include <QLocale>

#include <boost/make_shared.hpp>

#include <atomic>

QAtomicInt g_translation_session(1);

namespace System {

namespace {

std::atomic<UIString::LocaleSource> g_locale_source{nullptr};

class SignedImpl : public ArgImplBase
{
public:
    SignedImpl(int value, int fieldWidth, int base, QChar fill)
        : value_(value), fieldWidth_(fieldWidth), base_(base), fill_(fill) {}
    QString Apply(const QString& text) const override { return text.arg(qlonglong(value_), fieldWidth_, base_, fill_); }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<SignedImpl>(*this); }

private:
    int value_;
    int fieldWidth_;
    int base_;
    QChar fill_;
};

class UnsignedImpl : public ArgImplBase
{
public:
    UnsignedImpl(unsigned int value, int fieldWidth, int base, QChar fill)
        : value_(value), fieldWidth_(fieldWidth), base_(base), fill_(fill) {}
    QString Apply(const QString& text) const override { return text.arg(qulonglong(value_), fieldWidth_, base_, fill_); }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<UnsignedImpl>(*this); }

private:
    unsigned int value_;
    int fieldWidth_;
    int base_;
    QChar fill_;
};

class FloatImpl : public ArgImplBase
{
public:
    FloatImpl(double value, int fieldWidth, int precision, char format, QChar fill)
        : value_(value), fieldWidth_(fieldWidth), precision_(precision), format_(format), fill_(fill) {}
    QString Apply(const QString& text) const override
    {
        return text.arg(value_, fieldWidth_, format_, precision_, fill_);
    }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<FloatImpl>(*this); }

private:
    double value_;
    int fieldWidth_;
    int precision_;
    char format_;
    QChar fill_;
};

class StringImpl : public ArgImplBase
{
public:
    explicit StringImpl(const UIString& value) : value_(value) {}
    QString Apply(const QString& text) const override { return text.arg(value_.toString(), 0, QLatin1Char(' ')); }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<StringImpl>(*this); }

private:
    UIString value_;
};

class LocaleSignedImpl : public ArgImplBase
{
public:
    explicit LocaleSignedImpl(int value) : value_(value) {}
    QString Apply(const QString& text) const override
    {
        return text.arg(UIString::NumberLocale().toString(qlonglong(value_)), 0, QLatin1Char(' '));
    }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<LocaleSignedImpl>(*this); }

private:
    int value_;
};

class LocaleUnsignedImpl : public ArgImplBase
{
public:
    explicit LocaleUnsignedImpl(unsigned int value) : value_(value) {}
    QString Apply(const QString& text) const override
    {
        return text.arg(UIString::NumberLocale().toString(qulonglong(value_)), 0, QLatin1Char(' '));
    }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<LocaleUnsignedImpl>(*this); }

private:
    unsigned int value_;
};

class LocaleFloatImpl : public ArgImplBase
{
public:
    LocaleFloatImpl(double value, char format, int precision) : value_(value), format_(format), precision_(precision) {}
    QString Apply(const QString& text) const override
    {
        return text.arg(UIString::NumberLocale().toString(value_, format_, precision_), 0, QLatin1Char(' '));
    }
    std::unique_ptr<ArgImplBase> Clone() const override { return std::make_unique<LocaleFloatImpl>(*this); }

private:
    double value_;
    char format_;
    int precision_;
};

std::unique_ptr<ArgImplBase> CloneImpl(const std::unique_ptr<ArgImplBase>& impl)
{
    return impl ? impl->Clone() : nullptr;
}

} // namespace

const UIString UIString::null;

// Transforms

QString UIString::Arg::Apply(const QString& text) const { return impl_ ? impl_->Apply(text) : text; }

UIString::TransformPtr UIString::Arg::Clone() const { return boost::make_shared<Arg>(CloneImpl(impl_)); }

UIString::LocaleArg::LocaleArg(int value) : Arg(std::make_unique<LocaleSignedImpl>(value)) {}
UIString::LocaleArg::LocaleArg(unsigned int value) : Arg(std::make_unique<LocaleUnsignedImpl>(value)) {}
UIString::LocaleArg::LocaleArg(double value, char format, int precision)
    : Arg(std::make_unique<LocaleFloatImpl>(value, format, precision)) {}

UIString::TransformPtr UIString::LocaleArg::Clone() const { return boost::make_shared<LocaleArg>(CloneImpl(impl_)); }

UIString::Append::Append(const UIString& tail) : tail_(std::make_unique<UIString>(tail)) {}

QString UIString::Append::Apply(const QString& text) const { return tail_ ? text + tail_->toString() : text; }

UIString::TransformPtr UIString::Append::Clone() const
{
    return boost::make_shared<Append>(tail_ ? *tail_ : UIString());
}

UIString::Chain::Chain(TransformPtr first) { transforms_.append(std::move(first)); }

UIString::Chain::Chain(std::initializer_list<TransformPtr> transforms)
{
    for (auto it = transforms.begin(); it != transforms.end(); ++it) {
        if (it != transforms.begin() && !*it)
            break;
        transforms_.append(*it);
    }
}

QString UIString::Chain::Apply(const QString& text) const
{
    QString result = text;
    for (const TransformPtr& transform : transforms_) {
        if (transform)
            result = transform->Apply(result);
    }
    return result;
}

UIString::TransformPtr UIString::Chain::Clone() const
{
    auto copy = boost::make_shared<Chain>();
    for (const TransformPtr& transform : transforms_)
        copy->transforms_.append(transform ? transform->Clone() : TransformPtr());
    return copy;
}

QString UIString::SentenceCaser::Apply(const QString& text) const
{
    if (text.isEmpty())
        return text;
    QString result = text;
    result[0] = result.at(0).toUpper();
    return result;
}

UIString::TransformPtr UIString::SentenceCaser::Clone() const { return boost::make_shared<SentenceCaser>(); }

UIString::TransformPtr UIString::SentenceCaser::Instance()
{
    static const TransformPtr instance = boost::make_shared<SentenceCaser>();
    return instance;
}

QString UIString::Capitalizer::Apply(const QString& text) const { return text.toUpper(); }

UIString::TransformPtr UIString::Capitalizer::Clone() const { return boost::make_shared<Capitalizer>(); }

UIString::TransformPtr UIString::Capitalizer::Instance()
{
    static const TransformPtr instance = boost::make_shared<Capitalizer>();
    return instance;
}

// Locale

void UIString::SetLocaleSource(LocaleSource source) { g_locale_source.store(source); }

QLocale UIString::NumberLocale()
{
    const LocaleSource source = g_locale_source.load();
    return source ? source() : QLocale();
}

// The string

UIString::UIString(const char* context, const char* source) : source_(source), context_(context) {}

UIString::UIString(const QString& text) : text_(text) {}

UIString::UIString(const char* text) : text_(QString::fromLatin1(text)) {}

UIString::UIString(int value) : text_(QString::number(value)) {}

UIString::UIString(double value, char format, int precision) : text_(QString::number(value, format, precision)) {}

UIString::UIString(const UIString& other)
    : text_(other.text_)
    , source_(other.source_)
    , context_(other.context_)
    , stamp_(other.stamp_)
    , transform_(other.transform_ ? other.transform_->Clone() : TransformPtr())
{
}

UIString& UIString::operator=(const UIString& other)
{
    if (this != &other) {
        UIString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

QString UIString::toString() const
{
    if (source_) {
        const int session = g_translation_session.loadAcquire();
        if (stamp_ != session) {
            stamp_ = session;
            text_ = QCoreApplication::translate(context_, source_);
        }
    }
    return transform_ ? transform_->Apply(text_) : text_;
}

QString UIString::SourceText() const { return source_ ? QString::fromLatin1(source_) : text_; }

UIString::Chain& UIString::EnsureChain()
{
    if (auto* chain = dynamic_cast<Chain*>(transform_.get()))
        return *chain;
    auto chain = transform_ ? boost::make_shared<Chain>(transform_) : boost::make_shared<Chain>();
    transform_ = chain;
    return *chain;
}

UIString& UIString::AddArg(std::unique_ptr<ArgImplBase> impl)
{
    EnsureChain().Add(boost::make_shared<Arg>(std::move(impl)));
    return *this;
}

UIString& UIString::arg(const UIString& value) { return AddArg(std::make_unique<StringImpl>(value)); }
UIString& UIString::arg(const QString& value) { return arg(UIString(value)); }
UIString& UIString::arg(const char* value) { return arg(UIString(QString::fromLatin1(value))); }
UIString& UIString::arg(const QByteArray& value) { return arg(UIString(QString::fromLatin1(value))); }

UIString& UIString::arg(int value, int fieldWidth, int base, QChar fill)
{
    return AddArg(std::make_unique<SignedImpl>(value, fieldWidth, base, fill));
}

UIString& UIString::arg(unsigned int value, int fieldWidth, int base, QChar fill)
{
    return AddArg(std::make_unique<UnsignedImpl>(value, fieldWidth, base, fill));
}

UIString& UIString::arg(double value, int fieldWidth, char format, int precision, QChar fill)
{
    return AddArg(std::make_unique<FloatImpl>(value, fieldWidth, precision, format, fill));
}

UIString& UIString::localeArg(double value, char format, int precision)
{
    EnsureChain().Add(boost::make_shared<LocaleArg>(value, format, precision));
    return *this;
}

UIString& UIString::append(const UIString& tail)
{
    EnsureChain().Add(boost::make_shared<Append>(tail));
    return *this;
}

UIString& UIString::append(const QString& tail) { return append(UIString(tail)); }
UIString& UIString::append(const char* tail) { return append(UIString(QString::fromLatin1(tail))); }
UIString& UIString::append(const QByteArray& tail) { return append(UIString(QString::fromLatin1(tail))); }

UIString& UIString::AddTransform(const TransformPtr& transform)
{
    if (transform)
        EnsureChain().Add(transform);
    return *this;
}

void UIString::clear() { *this = UIString(); }

UIString operator+(const UIString& left, const UIString& right)
{
    UIString sum(left);
    sum.append(right);
    return sum;
}

} // namespace System
