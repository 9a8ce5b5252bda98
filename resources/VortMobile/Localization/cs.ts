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
    <name>Languages</name>
    <message>
        <source>Czech</source>
        <translation>Čeština</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angličtina</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Španělština</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italština</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ruština</translation>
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
    <message>
        <source>MON</source>
        <translation>PO</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>ÚT</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>ČT</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>PÁ</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>NE</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>Út</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>St</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>Čt</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>Pá</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>So</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Leden</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Únor</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Březen</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Duben</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Květen</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Červen</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Červenec</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Srpen</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Září</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Říjen</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Listopad</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Prosinec</translation>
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
        <translation>%1. %2 %3</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n den</numerusform>
            <numerusform>%n dny</numerusform>
            <numerusform>%n dní</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n hodina</numerusform>
            <numerusform>%n hodiny</numerusform>
            <numerusform>%n hodin</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuta</numerusform>
            <numerusform>%n minuty</numerusform>
            <numerusform>%n minut</numerusform>
        </translation>
    </message>
    <message>
        <source>less then a minute</source>
        <translation>méně než minuta</translation>
    </message>
</context>
<context>
    <name>Locale-Plural</name>
    <message numerus="yes">
        <source>%n organization(s)</source>
        <translation>
            <numerusform>%n organizace</numerusform>
            <numerusform>%n organizace</numerusform>
            <numerusform>%n organizací</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleGenitive</name>
    <message>
        <source>January</source>
        <translation>ledna</translation>
    </message>
    <message>
        <source>February</source>
        <translation>února</translation>
    </message>
    <message>
        <source>March</source>
        <translation>března</translation>
    </message>
    <message>
        <source>April</source>
        <translation>dubna</translation>
    </message>
    <message>
        <source>May</source>
        <translation>května</translation>
    </message>
    <message>
        <source>June</source>
        <translation>června</translation>
    </message>
    <message>
        <source>July</source>
        <translation>července</translation>
    </message>
    <message>
        <source>August</source>
        <translation>srpna</translation>
    </message>
    <message>
        <source>September</source>
        <translation>září</translation>
    </message>
    <message>
        <source>October</source>
        <translation>října</translation>
    </message>
    <message>
        <source>November</source>
        <translation>listopadu</translation>
    </message>
    <message>
        <source>December</source>
        <translation>prosince</translation>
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
        <translation>%1 kB</translation>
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
<context>
    <name>CountryButton</name>
    <message numerus="yes">
        <source>%n town(s)</source>
        <translation>
            <numerusform>%n město</numerusform>
            <numerusform>%n města</numerusform>
            <numerusform>%n měst</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EasterEggsNewYear</name>
    <message>
        <source>Congratulation</source>
        <translation>Blahopřejeme</translation>
    </message>
    <message>
        <source>Happy new year! We love you!</source>
        <translation>Šťastný nový rok! Máme vás rádi!</translation>
    </message>
    <message>
        <source>Thanks</source>
        <translation>Děkuji</translation>
    </message>
</context>
<context>
    <name>FeedbackRouteName</name>
    <message>
        <source>Route</source>
        <translation>Linka</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Autobus</translation>
    </message>
    <message>
        <source>Trolleybus</source>
        <translation>Trolejbus</translation>
    </message>
    <message>
        <source>Tram</source>
        <translation>Tramvaj</translation>
    </message>
    <message>
        <source>Minibus</source>
        <translation>Minibus</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>Eltrain</source>
        <translation>Vlak</translation>
    </message>
    <message>
        <source>Funicular</source>
        <translation>Lanová dráha</translation>
    </message>
    <message>
        <source>Monorail</source>
        <translation>Monorail</translation>
    </message>
    <message>
        <source>River</source>
        <translation>Lodní doprava</translation>
    </message>
    <message>
        <source>Ropeway</source>
        <translation>Kabinová lanovka</translation>
    </message>
    <message>
        <source>Highspeed tram</source>
        <translation>Rychlodrážní tramvaj</translation>
    </message>
    <message>
        <source>Metrotram</source>
        <translation>Metrotramvaj</translation>
    </message>
    <message>
        <source>Light metro</source>
        <translation>Lehké metro</translation>
    </message>
    <message>
        <source>Aeroexpress</source>
        <translation>Letištní expres</translation>
    </message>
</context>
<context>
    <name>FeedbackSender</name>
    <message>
        <source>Report error</source>
        <translation>Nahlásit chybu</translation>
    </message>
</context>
<context>
    <name>WhatsNewDisplayer</name>
    <message>
        <source>What's New</source>
        <translation>Co je nového</translation>
    </message>
</context>
<context>
    <name>CartoWidget</name>
    <message>
        <source>Loading map...</source>
        <translation>Načítání mapy...</translation>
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
