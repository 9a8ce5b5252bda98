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
    <name>Languages</name>
    <message>
        <source>Czech</source>
        <translation>Ceco</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russo</translation>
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
        <translation>MER</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>GIO</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>VEN</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAB</translation>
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
        <translation>Me</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>Gi</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>Ve</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Gennaio</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Febbraio</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Aprile</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Maggio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Giugno</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Luglio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Settembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Ottobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dicembre</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%2 %1 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n giorno</numerusform>
            <numerusform>%n giorni</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n ora</numerusform>
            <numerusform>%n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minuti</numerusform>
        </translation>
    </message>
    <message>
        <source>less then a minute</source>
        <translation>meno di un minuto</translation>
    </message>
</context>
<context>
    <name>Locale-Plural</name>
    <message numerus="yes">
        <source>%n organization(s)</source>
        <translation>
            <numerusform>%n organizzazione</numerusform>
            <numerusform>%n organizzazioni</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleGenitive</name>
    <message>
        <source>January</source>
        <translation>gennaio</translation>
    </message>
    <message>
        <source>February</source>
        <translation>febbraio</translation>
    </message>
    <message>
        <source>March</source>
        <translation>marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>aprile</translation>
    </message>
    <message>
        <source>May</source>
        <translation>maggio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>giugno</translation>
    </message>
    <message>
        <source>July</source>
        <translation>luglio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>settembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>ottobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>dicembre</translation>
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
<context>
    <name>CountryButton</name>
    <message numerus="yes">
        <source>%n town(s)</source>
        <translation>
            <numerusform>%n città</numerusform>
            <numerusform>%n città</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EasterEggsNewYear</name>
    <message>
        <source>Congratulation</source>
        <translation>Congratulazioni</translation>
    </message>
    <message>
        <source>Happy new year! We love you!</source>
        <translation>Felice anno nuovo! Ti vogliamo bene!</translation>
    </message>
    <message>
        <source>Thanks</source>
        <translation>Grazie</translation>
    </message>
</context>
<context>
    <name>FeedbackRouteName</name>
    <message>
        <source>Route</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Autobus</translation>
    </message>
    <message>
        <source>Trolleybus</source>
        <translation>Filobus</translation>
    </message>
    <message>
        <source>Tram</source>
        <translation>Tram</translation>
    </message>
    <message>
        <source>Minibus</source>
        <translation>Minibus</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Metropolitana</translation>
    </message>
    <message>
        <source>Eltrain</source>
        <translation>Treno locale</translation>
    </message>
    <message>
        <source>Funicular</source>
        <translation>Funicolare</translation>
    </message>
    <message>
        <source>Monorail</source>
        <translation>Monorotaia</translation>
    </message>
    <message>
        <source>River</source>
        <translation>Trasporto fluviale</translation>
    </message>
    <message>
        <source>Ropeway</source>
        <translation>Funivia</translation>
    </message>
    <message>
        <source>Highspeed tram</source>
        <translation>Tram veloce</translation>
    </message>
    <message>
        <source>Metrotram</source>
        <translation>Metrotram</translation>
    </message>
    <message>
        <source>Light metro</source>
        <translation>Metropolitana leggera</translation>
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
        <translation>Segnala un errore</translation>
    </message>
</context>
<context>
    <name>WhatsNewDisplayer</name>
    <message>
        <source>What's New</source>
        <translation>Novità</translation>
    </message>
</context>
<context>
    <name>CartoWidget</name>
    <message>
        <source>Loading map...</source>
        <translation>Caricamento della mappa...</translation>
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
