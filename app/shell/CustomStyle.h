#pragma once

#include <QProxyStyle>

// The application's style over the platform's default: line edits mask passwords with a bullet.
class CustomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    CustomStyle() = default;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
