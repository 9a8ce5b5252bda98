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
    <name>Languages</name>
    <message>
        <source>Czech</source>
        <translation>Чешский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Испанский</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Итальянский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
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
    <message>
        <source>MON</source>
        <translation>ПН</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>ВТ</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>СР</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>ЧТ</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>ПТ</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>СБ</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>ВС</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Январь</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Февраль</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Апрель</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Август</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Сентябрь</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Октябрь</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Ноябрь</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Декабрь</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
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
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n час</numerusform>
            <numerusform>%n часа</numerusform>
            <numerusform>%n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n минута</numerusform>
            <numerusform>%n минуты</numerusform>
            <numerusform>%n минут</numerusform>
        </translation>
    </message>
    <message>
        <source>less then a minute</source>
        <translation>меньше минуты</translation>
    </message>
</context>
<context>
    <name>Locale-Plural</name>
    <message numerus="yes">
        <source>%n organization(s)</source>
        <translation>
            <numerusform>%n организация</numerusform>
            <numerusform>%n организации</numerusform>
            <numerusform>%n организаций</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocaleGenitive</name>
    <message>
        <source>January</source>
        <translation>января</translation>
    </message>
    <message>
        <source>February</source>
        <translation>февраля</translation>
    </message>
    <message>
        <source>March</source>
        <translation>марта</translation>
    </message>
    <message>
        <source>April</source>
        <translation>апреля</translation>
    </message>
    <message>
        <source>May</source>
        <translation>мая</translation>
    </message>
    <message>
        <source>June</source>
        <translation>июня</translation>
    </message>
    <message>
        <source>July</source>
        <translation>июля</translation>
    </message>
    <message>
        <source>August</source>
        <translation>августа</translation>
    </message>
    <message>
        <source>September</source>
        <translation>сентября</translation>
    </message>
    <message>
        <source>October</source>
        <translation>октября</translation>
    </message>
    <message>
        <source>November</source>
        <translation>ноября</translation>
    </message>
    <message>
        <source>December</source>
        <translation>декабря</translation>
    </message>
</context>
<context>
    <name>LocaleSize</name>
    <message>
        <source>%1 Mb</source>
        <translation>%1 Мб</translation>
    </message>
    <message>
        <source>%1 Gb</source>
        <translation>%1 Гб</translation>
    </message>
    <message>
        <source>%1 Kb</source>
        <translation>%1 Кб</translation>
    </message>
    <message>
        <source>%1 b</source>
        <translation>%1 б</translation>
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
<context>
    <name>CountryButton</name>
    <message numerus="yes">
        <source>%n town(s)</source>
        <translation>
            <numerusform>%n город</numerusform>
            <numerusform>%n города</numerusform>
            <numerusform>%n городов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EasterEggsNewYear</name>
    <message>
        <source>Congratulation</source>
        <translation>Поздравляем</translation>
    </message>
    <message>
        <source>Happy new year! We love you!</source>
        <translation>С Новым годом! Мы вас любим!</translation>
    </message>
    <message>
        <source>Thanks</source>
        <translation>Спасибо</translation>
    </message>
</context>
<context>
    <name>FeedbackRouteName</name>
    <message>
        <source>Route</source>
        <translation>Маршрут</translation>
    </message>
    <message>
        <source>Bus</source>
        <translation>Автобус</translation>
    </message>
    <message>
        <source>Trolleybus</source>
        <translation>Троллейбус</translation>
    </message>
    <message>
        <source>Tram</source>
        <translation>Трамвай</translation>
    </message>
    <message>
        <source>Minibus</source>
        <translation>Маршрутное такси</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Метро</translation>
    </message>
    <message>
        <source>Eltrain</source>
        <translation>Электричка</translation>
    </message>
    <message>
        <source>Funicular</source>
        <translation>Фуникулёр</translation>
    </message>
    <message>
        <source>Monorail</source>
        <translation>Монорельс</translation>
    </message>
    <message>
        <source>River</source>
        <translation>Речной транспорт</translation>
    </message>
    <message>
        <source>Ropeway</source>
        <translation>Канатная дорога</translation>
    </message>
    <message>
        <source>Highspeed tram</source>
        <translation>Скоростной трамвай</translation>
    </message>
    <message>
        <source>Metrotram</source>
        <translation>Метротрам</translation>
    </message>
    <message>
        <source>Light metro</source>
        <translation>Лёгкое метро</translation>
    </message>
    <message>
        <source>Aeroexpress</source>
        <translation>Аэроэкспресс</translation>
    </message>
</context>
<context>
    <name>FeedbackSender</name>
    <message>
        <source>Report error</source>
        <translation>Сообщить об ошибке</translation>
    </message>
</context>
<context>
    <name>WhatsNewDisplayer</name>
    <message>
        <source>What's New</source>
        <translation>Что нового</translation>
    </message>
</context>
<context>
    <name>CartoWidget</name>
    <message>
        <source>Loading map...</source>
        <translation>Загрузка карты...</translation>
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
