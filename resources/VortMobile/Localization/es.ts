<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation>es_ES</translation>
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
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Choose Language</source>
        <translation>Elija el idioma</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Acuerdo de usuario</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Rechazar</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>filial</source>
        <translation>sucursal</translation>
    </message>
    <message>
        <source>organization</source>
        <translation>organización</translation>
    </message>
    <message>
        <source>bookmark</source>
        <translation>marcador</translation>
    </message>
    <message>
        <source>car route</source>
        <translation>ruta en coche</translation>
    </message>
    <message>
        <source>rubric3</source>
        <translation>rúbrica</translation>
    </message>
    <message>
        <source>station</source>
        <translation>parada</translation>
    </message>
    <message>
        <source>metro station</source>
        <translation>estación de metro</translation>
    </message>
</context>
<context>
    <name>VortResources</name>
    <message>
        <source>:/license/tuvo_en.txt</source>
        <translation>:/license/tuvo_es.txt</translation>
    </message>
</context>
</TS>
