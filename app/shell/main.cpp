#include "app/shell/MainApplication.h"

#include <QString>
#include <QStringList>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUcs4(QString::fromUtf8(argv[i]).toUcs4().constData());
    return main_application(arguments);
}
