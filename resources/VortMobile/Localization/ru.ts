<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AppVersion</name>
    <message>
        <source>Tuvo</source>
        <translation>Tuvo</translation>
    </message>
</context>
<context>
    <name>Locale</name>
    <message>
        <source>ru_RU</source>
        <comment>Default locale codename for this language.</comment>
        <translation>ru_RU</translation>
    </message>
    <message>
        <source>km</source>
        <translation>км</translation>
    </message>
</context>
<context>
    <name>LocaleSize</name>
    <message>
        <source>%1 Mb</source>
        <translation>%1 Мб</translation>
    </message>
</context>
<context>
    <name>MainMenuFrame</name>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Choose Language</source>
        <translation>Выберите язык</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Пользовательское соглашение</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Отклонить</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>filial</source>
        <translation>филиал</translation>
    </message>
    <message>
        <source>organization</source>
        <translation>организация</translation>
    </message>
    <message>
        <source>bookmark</source>
        <translation>закладка</translation>
    </message>
    <message>
        <source>car route</source>
        <translation>маршрут на автомобиле</translation>
    </message>
    <message>
        <source>rubric3</source>
        <translation>рубрика</translation>
    </message>
    <message>
        <source>station</source>
        <translation>остановка</translation>
    </message>
    <message>
        <source>metro station</source>
        <translation>станция метро</translation>
    </message>
</context>
<context>
    <name>VortResources</name>
    <message>
        <source>:/license/tuvo_en.txt</source>
        <translation>:/license/tuvo_ru.txt</translation>
    </message>
</context>
</TS>
