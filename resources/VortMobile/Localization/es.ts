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
    <name>Languages</name>
    <message>
        <source>Czech</source>
        <translation>Checo</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ruso</translation>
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
    <message>
        <source>MON</source>
        <translation>LUN</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>MAR</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MIÉ</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>JUE</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VIE</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SÁB</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>DOM</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>Lu</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>Ma</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>Ju</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>Vi</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>Sá</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Diciembre</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%2 %1 %3</source>
        <translation>%1 de %2 de %3</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>less then a minute</source>
        <translation>menos de un minuto</translation>
    </message>
</context>
<context>
    <name>Locale-Plural</name>
    <message numerus="yes">
        <source>%n organization(s)</source>
        <translation>
            <numerusform>%n organización</numerusform>
            <numerusform>%n organizaciones</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleGenitive</name>
    <message>
        <source>January</source>
        <translation>enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>diciembre</translation>
    </message>
</context>
<context>
    <name>LocaleSize</name>
    <message>
        <source>%1 Mb</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 Gb</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 b</source>
        <translation>%1 B</translation>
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
<context>
    <name>CountryButton</name>
    <message numerus="yes">
        <source>%n town(s)</source>
        <translation>
            <numerusform>%n ciudad</numerusform>
            <numerusform>%n ciudades</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EasterEggsNewYear</name>
    <message>
        <source>Congratulation</source>
        <translation>Felicidades</translation>
    </message>
    <message>
        <source>Happy new year! We love you!</source>
        <translation>¡Feliz año nuevo! ¡Te queremos!</translation>
    </message>
    <message>
        <source>Thanks</source>
        <translation>Gracias</translation>
    </message>
</context>
<context>
    <name>FeedbackRouteName</name>
    <message>
        <source>Route</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Autobús</translation>
    </message>
    <message>
        <source>Trolleybus</source>
        <translation>Trolebús</translation>
    </message>
    <message>
        <source>Tram</source>
        <translation>Tranvía</translation>
    </message>
    <message>
        <source>Minibus</source>
        <translation>Microbús</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>Eltrain</source>
        <translation>Tren de cercanías</translation>
    </message>
    <message>
        <source>Funicular</source>
        <translation>Funicular</translation>
    </message>
    <message>
        <source>Monorail</source>
        <translation>Monorraíl</translation>
    </message>
    <message>
        <source>River</source>
        <translation>Transporte fluvial</translation>
    </message>
    <message>
        <source>Ropeway</source>
        <translation>Teleférico</translation>
    </message>
    <message>
        <source>Highspeed tram</source>
        <translation>Tranvía rápido</translation>
    </message>
    <message>
        <source>Metrotram</source>
        <translation>Metrotranvía</translation>
    </message>
    <message>
        <source>Light metro</source>
        <translation>Metro ligero</translation>
    </message>
    <message>
        <source>Aeroexpress</source>
        <translation>Aeroexpress</translation>
    </message>
</context>
<context>
    <name>FeedbackSender</name>
    <message>
        <source>Report error</source>
        <translation>Informar de un error</translation>
    </message>
</context>
<context>
    <name>WhatsNewDisplayer</name>
    <message>
        <source>What's New</source>
        <translation>Novedades</translation>
    </message>
</context>
<context>
    <name>CartoWidget</name>
    <message>
        <source>Loading map...</source>
        <translation>Cargando el mapa...</translation>
    </message>
</context>
<context>
    <name>CartoFrame2</name>
    <message>
        <source>Carto</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
