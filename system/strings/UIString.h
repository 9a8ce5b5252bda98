#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QMetaType>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <memory>

class QLocale;

// The translation counter: 1 at start, raised by one (atomically) at every change of interface
// language. A UI string whose stamp differs from it translates its source text again.
extern QAtomicInt g_translation_session;

namespace System {

// One argument of a UI string: fills the lowest-numbered %n marker of a text, as QString::arg.
class ArgImplBase
{
public:
    virtual ~ArgImplBase() = default;
    virtual QString Apply(const QString& text) const = 0;
    virtual std::unique_ptr<ArgImplBase> Clone() const = 0;
};

// A user-interface text: a translation context and source text (translated when the final text
// is built, and again after each change of interface language) or a final text, plus transforms
// applied in the order they were added. Source and context point to string literals and are not
// copied. Copies are independent (the transform tree is cloned). One string must not be used
// on two threads at once (building the final text caches the translation); copies may.
class UIString
{
public:
    class Transform;
    using TransformPtr = boost::shared_ptr<Transform>;

    class Transform
    {
    public:
        virtual ~Transform() = default;
        virtual QString Apply(const QString& text) const = 0;
        virtual TransformPtr Clone() const = 0;
    };

    class Arg : public Transform
    {
    public:
        explicit Arg(std::unique_ptr<ArgImplBase> impl = {}) : impl_(std::move(impl)) {}
        QString Apply(const QString& text) const override;
        TransformPtr Clone() const override;

    protected:
        std::unique_ptr<ArgImplBase> impl_;   // may be absent: the text stays unchanged
    };

    // An argument written with the process-wide number locale (see SetLocaleSource).
    class LocaleArg : public Arg
    {
    public:
        explicit LocaleArg(std::unique_ptr<ArgImplBase> impl = {}) : Arg(std::move(impl)) {}
        explicit LocaleArg(int value);
        explicit LocaleArg(unsigned int value);
        LocaleArg(double value, char format, int precision);
        TransformPtr Clone() const override;
    };

    class Append : public Transform
    {
    public:
        explicit Append(const UIString& tail);
        Append() = default;
        QString Apply(const QString& text) const override;
        TransformPtr Clone() const override;

    private:
        std::unique_ptr<UIString> tail_;   // may be absent: the text stays unchanged
    };

    // Applies its transforms in list order, skipping empty entries.
    class Chain : public Transform
    {
    public:
        Chain() = default;
        explicit Chain(TransformPtr first);
        // The first is always kept; the others in order up to the first empty one.
        Chain(std::initializer_list<TransformPtr> transforms);
        QString Apply(const QString& text) const override;
        TransformPtr Clone() const override;
        void Add(TransformPtr transform) { transforms_.append(std::move(transform)); }

    private:
        QList<TransformPtr> transforms_;
    };

    // First character in upper case.
    class SentenceCaser : public Transform
    {
    public:
        QString Apply(const QString& text) const override;
        TransformPtr Clone() const override;
        static TransformPtr Instance();   // shared, stateless
    };

    // Whole text in upper case.
    class Capitalizer : public Transform
    {
    public:
        QString Apply(const QString& text) const override;
        TransformPtr Clone() const override;
        static TransformPtr Instance();   // shared, stateless
    };

    // Where locale arguments take their locale from; core installs its application locale.
    // Without a source the default QLocale is used. Thread-safe.
    using LocaleSource = QLocale& (*)();
    static void SetLocaleSource(LocaleSource source);
    static QLocale NumberLocale();

    // An empty string, for functions that return a reference to an absent text.
    static const UIString null;

    UIString() = default;
    UIString(const char* context, const char* source);
    UIString(const QString& text);   // NOLINT: a final text converts implicitly
    UIString(const char* text);      // NOLINT: Latin-1 final text
    explicit UIString(int value);
    UIString(double value, char format, int precision);
    UIString(const UIString& other);
    UIString& operator=(const UIString& other);
    UIString(UIString&& other) noexcept = default;
    UIString& operator=(UIString&& other) noexcept = default;
    ~UIString() = default;

    QString toString() const;
    bool isEmpty() const { return toString().isEmpty(); }
    bool isNull() const { return !source_ && !context_ && text_.isNull(); }
    // The untranslated, untransformed text.
    QString SourceText() const;
    int compare(const UIString& other) const { return toString().compare(other.toString()); }

    UIString& arg(const UIString& value);
    UIString& arg(const QString& value);
    UIString& arg(const char* value);
    UIString& arg(const QByteArray& value);
    UIString& arg(int value, int fieldWidth = 0, int base = 10, QChar fill = QLatin1Char(' '));
    UIString& arg(unsigned int value, int fieldWidth = 0, int base = 10, QChar fill = QLatin1Char(' '));
    UIString& arg(double value, int fieldWidth = 0, char format = 'g', int precision = -1,
                  QChar fill = QLatin1Char(' '));
    UIString& localeArg(double value, char format, int precision);
    UIString& append(const UIString& tail);
    UIString& append(const QString& tail);
    UIString& append(const char* tail);
    UIString& append(const QByteArray& tail);
    // Adds this very transform, shared; an empty pointer adds nothing.
    UIString& AddTransform(const TransformPtr& transform);
    void clear();

private:
    Chain& EnsureChain();
    UIString& AddArg(std::unique_ptr<ArgImplBase> impl);

    mutable QString text_;               // final text, or the cached translation
    const char* source_ = nullptr;       // not owned, static storage
    const char* context_ = nullptr;      // not owned, static storage
    mutable int stamp_ = 0;              // g_translation_session at the last translation
    TransformPtr transform_;             // owned exclusively, cloned on copy
};

UIString operator+(const UIString& left, const UIString& right);
inline bool operator==(const UIString& a, const UIString& b) { return a.compare(b) == 0; }
inline bool operator!=(const UIString& a, const UIString& b) { return a.compare(b) != 0; }
inline bool operator<(const UIString& a, const UIString& b) { return a.compare(b) < 0; }
inline bool operator<=(const UIString& a, const UIString& b) { return a.compare(b) <= 0; }
inline bool operator>(const UIString& a, const UIString& b) { return a.compare(b) > 0; }
inline bool operator>=(const UIString& a, const UIString& b) { return a.compare(b) >= 0; }

} // namespace System

Q_DECLARE_METATYPE(System::UIString)
