<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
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
        <translation>it_IT</translation>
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
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Choose Language</source>
        <translation>Scegli la lingua</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Contratto d'uso</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Rifiuta</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accetta</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>filial</source>
        <translation>filiale</translation>
    </message>
    <message>
        <source>organization</source>
        <translation>organizzazione</translation>
    </message>
    <message>
        <source>bookmark</source>
        <translation>segnalibro</translation>
    </message>
    <message>
        <source>car route</source>
        <translation>percorso in auto</translation>
    </message>
    <message>
        <source>rubric3</source>
        <translation>rubrica</translation>
    </message>
    <message>
        <source>station</source>
        <translation>fermata</translation>
    </message>
    <message>
        <source>metro station</source>
        <translation>stazione della metropolitana</translation>
    </message>
</context>
<context>
    <name>VortResources</name>
    <message>
        <source>:/license/tuvo_en.txt</source>
        <translation>:/license/tuvo_it.txt</translation>
    </message>
</context>
</TS>
