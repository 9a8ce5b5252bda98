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
    <name>Languages</name>
    <message>
        <source>Czech</source>
        <translation>Չեխերեն</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Անգլերեն</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Իսպաներեն</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Իտալերեն</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ռուսերեն</translation>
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
    <message>
        <source>MON</source>
        <translation>ԵՐԿ</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>ԵՐՔ</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>ՉՐՔ</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>ՀՆԳ</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>ՈՒՐԲ</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>ՇԲԹ</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>ԿԻՐ</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>Եկ</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>Եք</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>Չք</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>Հգ</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>Ու</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>Շբ</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>Կր</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Հունվար</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Փետրվար</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Մարտ</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Ապրիլ</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Մայիս</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Հունիս</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Հուլիս</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Օգոստոս</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Սեպտեմբեր</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Հոկտեմբեր</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Նոյեմբեր</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Դեկտեմբեր</translation>
    </message>
    <message>
        <source>m</source>
        <translation>մ</translation>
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
            <numerusform>%n օր</numerusform>
            <numerusform>%n օր</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n ժամ</numerusform>
            <numerusform>%n ժամ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n րոպե</numerusform>
            <numerusform>%n րոպե</numerusform>
        </translation>
    </message>
    <message>
        <source>less then a minute</source>
        <translation>մեկ րոպեից պակաս</translation>
    </message>
</context>
<context>
    <name>Locale-Plural</name>
    <message numerus="yes">
        <source>%n organization(s)</source>
        <translation>
            <numerusform>%n կազմակերպություն</numerusform>
            <numerusform>%n կազմակերպություն</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleGenitive</name>
    <message>
        <source>January</source>
        <translation>հունվարի</translation>
    </message>
    <message>
        <source>February</source>
        <translation>փետրվարի</translation>
    </message>
    <message>
        <source>March</source>
        <translation>մարտի</translation>
    </message>
    <message>
        <source>April</source>
        <translation>ապրիլի</translation>
    </message>
    <message>
        <source>May</source>
        <translation>մայիսի</translation>
    </message>
    <message>
        <source>June</source>
        <translation>հունիսի</translation>
    </message>
    <message>
        <source>July</source>
        <translation>հուլիսի</translation>
    </message>
    <message>
        <source>August</source>
        <translation>օգոստոսի</translation>
    </message>
    <message>
        <source>September</source>
        <translation>սեպտեմբերի</translation>
    </message>
    <message>
        <source>October</source>
        <translation>հոկտեմբերի</translation>
    </message>
    <message>
        <source>November</source>
        <translation>նոյեմբերի</translation>
    </message>
    <message>
        <source>December</source>
        <translation>դեկտեմբերի</translation>
    </message>
</context>
<context>
    <name>LocaleSize</name>
    <message>
        <source>%1 Mb</source>
        <translation>%1 ՄԲ</translation>
    </message>
    <message>
        <source>%1 Gb</source>
        <translation>%1 ԳԲ</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <translation>%1 ԿԲ</translation>
    </message>
    <message>
        <source>%1 b</source>
        <translation>%1 Բ</translation>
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
<context>
    <name>CountryButton</name>
    <message numerus="yes">
        <source>%n town(s)</source>
        <translation>
            <numerusform>%n քաղաք</numerusform>
            <numerusform>%n քաղաք</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EasterEggsNewYear</name>
    <message>
        <source>Congratulation</source>
        <translation>Շնորհավորում ենք</translation>
    </message>
    <message>
        <source>Happy new year! We love you!</source>
        <translation>Շնորհավոր Նոր տարի։ Մենք ձեզ սիրում ենք։</translation>
    </message>
    <message>
        <source>Thanks</source>
        <translation>Շնորհակալություն</translation>
    </message>
</context>
<context>
    <name>FeedbackRouteName</name>
    <message>
        <source>Route</source>
        <translation>Երթուղի</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Ավտոբուս</translation>
    </message>
    <message>
        <source>Trolleybus</source>
        <translation>Տրոլեյբուս</translation>
    </message>
    <message>
        <source>Tram</source>
        <translation>Տրամվայ</translation>
    </message>
    <message>
        <source>Minibus</source>
        <translation>Երթուղային տաքսի</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Մետրո</translation>
    </message>
    <message>
        <source>Eltrain</source>
        <translation>Էլեկտրագնացք</translation>
    </message>
    <message>
        <source>Funicular</source>
        <translation>Ճոպանուղի</translation>
    </message>
    <message>
        <source>Monorail</source>
        <translation>Մոնոռելս</translation>
    </message>
    <message>
        <source>River</source>
        <translation>Գետային տրանսպորտ</translation>
    </message>
    <message>
        <source>Ropeway</source>
        <translation>Ճոպանային ուղի</translation>
    </message>
    <message>
        <source>Highspeed tram</source>
        <translation>Արագընթաց տրամվայ</translation>
    </message>
    <message>
        <source>Metrotram</source>
        <translation>Մետրոտրամվայ</translation>
    </message>
    <message>
        <source>Light metro</source>
        <translation>Թեթև մետրո</translation>
    </message>
    <message>
        <source>Aeroexpress</source>
        <translation>Աէրոէքսպրես</translation>
    </message>
</context>
<context>
    <name>FeedbackSender</name>
    <message>
        <source>Report error</source>
        <translation>Հաղորդել սխալի մասին</translation>
    </message>
</context>
<context>
    <name>WhatsNewDisplayer</name>
    <message>
        <source>What's New</source>
        <translation>Ինչ նոր կա</translation>
    </message>
</context>
<context>
    <name>CartoWidget</name>
    <message>
        <source>Loading map...</source>
        <translation>Քարտեզը բեռնվում է...</translation>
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
