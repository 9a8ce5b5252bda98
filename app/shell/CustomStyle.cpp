#include "app/shell/CustomStyle.h"

int CustomStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_LineEdit_PasswordCharacter)
        return 8226;   // bullet
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
