<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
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
        <translation>cs_CZ</translation>
    </message>
    <message>
        <source>km</source>
        <translation>km</translation>
    </message>
</context>
<context>
    <name>LocaleSize</name>
    <message>
        <source>%1 Mb</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>MainMenuFrame</name>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Choose Language</source>
        <translation>Zvolte jazyk</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Uživatelská smlouva</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Odmítnout</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Přijmout</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>filial</source>
        <translation>pobočka</translation>
    </message>
    <message>
        <source>organization</source>
        <translation>organizace</translation>
    </message>
    <message>
        <source>bookmark</source>
        <translation>záložka</translation>
    </message>
    <message>
        <source>car route</source>
        <translation>trasa autem</translation>
    </message>
    <message>
        <source>rubric3</source>
        <translation>rubrika</translation>
    </message>
    <message>
        <source>station</source>
        <translation>zastávka</translation>
    </message>
    <message>
        <source>metro station</source>
        <translation>stanice metra</translation>
    </message>
</context>
<context>
    <name>VortResources</name>
    <message>
        <source>:/license/tuvo_en.txt</source>
        <translation>:/license/tuvo_cs.txt</translation>
    </message>
</context>
</TS>
