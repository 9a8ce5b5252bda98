<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hy_AM">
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
        <translation>hy_AM</translation>
    </message>
    <message>
        <source>km</source>
        <translation>կմ</translation>
    </message>
</context>
<context>
    <name>LocaleSize</name>
    <message>
        <source>%1 Mb</source>
        <translation>%1 ՄԲ</translation>
    </message>
</context>
<context>
    <name>MainMenuFrame</name>
    <message>
        <source>Exit</source>
        <translation>Ելք</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Choose Language</source>
        <translation>Ընտրեք լեզուն</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ելք</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Օգտագործման համաձայնագիր</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Մերժել</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Ընդունել</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>filial</source>
        <translation>մասնաճյուղ</translation>
    </message>
    <message>
        <source>organization</source>
        <translation>կազմակերպություն</translation>
    </message>
    <message>
        <source>bookmark</source>
        <translation>էջանիշ</translation>
    </message>
    <message>
        <source>car route</source>
        <translation>ավտոմեքենայի երթուղի</translation>
    </message>
    <message>
        <source>rubric3</source>
        <translation>խորագիր</translation>
    </message>
    <message>
        <source>station</source>
        <translation>կանգառ</translation>
    </message>
    <message>
        <source>metro station</source>
        <translation>մետրոյի կայարան</translation>
    </message>
</context>
<context>
    <name>VortResources</name>
    <message>
        <source>:/license/tuvo_en.txt</source>
        <translation>:/license/tuvo_hy.txt</translation>
    </message>
</context>
</TS>
