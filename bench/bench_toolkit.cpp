// Costs of the widget toolkit against Qt doing the same: laying out a vertical panel of 200
// items resized between two widths (against Qt's linear graphics layout); painting a picture
// whose image the shared paint cache holds (against drawing that image); repainting an unchanged
// wrapped text (against QPainter::drawText), which must never lay the text out again; scrolling a
// paged list of 10,000 objects by 7 pixels and drawing the application's scene (against QListView
// over a string list model), which must make no item widget after the first screen.
#include "bench/bench_goal.h"
#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/manager/CustomScene.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"
#include "ui/toolkit/look/PictureCollection.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListView>
#include <QStringListModel>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

class ActiveObjectButton;

namespace {

const int kItems = 200;
const int kWidths[2] = {480, 470};

int RowHeight(int i)
{
    return i % 2 ? 30 : 20;
}

// A row that is as tall as its index says, at any width.
class Row : public QGraphicsVortWidget
{
public:
    explicit Row(int height) : height_(height) {}
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, height_); }
    QSizeF SizeHintForHeight(int height) const override { return QSizeF(100, height); }

private:
    int height_;
};

int ContentHeight()
{
    int total = 0;
    for (int i = 0; i < kItems; ++i)
        total += RowHeight(i);
    return total;
}

struct Ours
{
    Ours() : panel(new GraphicsPanelPrimitive(Qt::Vertical))
    {
        panel->setSpacing(0);
        for (int i = 0; i < kItems; ++i)
            panel->AddItem(new Row(RowHeight(i)), GraphicsPanelPrimitive::StretchMinimal);
        scene.addItem(panel);
    }
    int Step()
    {
        panel->resize(kWidths[step++ % 2], ContentHeight());
        return int(panel->ItemAt(kItems - 1)->geometry().bottom());
    }
    QGraphicsScene scene;
    GraphicsPanelPrimitive* panel;
    int step = 0;
};

struct Theirs
{
    Theirs() : widget(new QGraphicsWidget), layout(new QGraphicsLinearLayout(Qt::Vertical, widget))
    {
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < kItems; ++i) {
            auto* row = new QGraphicsWidget;
            row->setPreferredSize(100, RowHeight(i));
            row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            layout->addItem(row);
        }
        scene.addItem(widget);
    }
    int Step()
    {
        widget->resize(kWidths[step++ % 2], ContentHeight());
        layout->activate();
        return int(layout->itemAt(kItems - 1)->geometry().bottom());
    }
    QGraphicsScene scene;
    QGraphicsWidget* widget;
    QGraphicsLinearLayout* layout;
    int step = 0;
};

void BM_PanelLayout(benchmark::State& state)
{
    Ours ours;
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.Step());
}
BENCHMARK(BM_PanelLayout)->Unit(benchmark::kMicrosecond);

void BM_LinearLayout(benchmark::State& state)
{
    Theirs theirs;
    for (auto _ : state)
        benchmark::DoNotOptimize(theirs.Step());
}
BENCHMARK(BM_LinearLayout)->Unit(benchmark::kMicrosecond);

void PanelGoal()
{
    Ours ours;
    Theirs theirs;
    bool same = true;
    for (int k = 0; k < 2; ++k) {
        ours.Step();
        theirs.Step();
        for (int i = 0; i < kItems; ++i) {
            const QRectF a = ours.panel->ItemAt(i)->geometry();
            const QRectF b = theirs.layout->itemAt(i)->geometry();
            same = same && a.top() == b.top() && a.height() == b.height() && a.width() == b.width();
        }
    }
    bench_goal::requireSame(same, "the panel and the linear layout place the rows alike");
    const auto [oursSeconds, theirsSeconds] =
        bench_goal::pairedSecondsPerCall([&ours] { return ours.Step(); }, [&theirs] { return theirs.Step(); });
    bench_goal::ratio("panel_layout_200_rows", "QGraphicsLinearLayout", oursSeconds / theirsSeconds,
                      bench_goal::Direction::AtMost, 1.0);
}

// Two white images of one size, each with its painter: one for ours, one for the peer.
struct Targets
{
    explicit Targets(QSize size) : ours(size, QImage::Format_ARGB32_Premultiplied), theirs(size, ours.format())
    {
        ours.fill(Qt::white);
        theirs.fill(Qt::white);
        oursPainter.begin(&ours);
        theirsPainter.begin(&theirs);
    }
    QImage ours, theirs;
    QPainter oursPainter, theirsPainter;
};

// The same 480 x 96 picture painted through its collection (a cache hit after the first) and
// drawn directly.
void PictureGoal()
{
    QTemporaryDir dir;
    QImage source(480, 96, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(x % 256, y * 2, (x + y) % 256, 255));
    const QString path = dir.path() + "/stripe.png";
    bench_goal::require(source.save(path, "PNG"), "the picture can be written");
    PictureCollection collection(path);
    const QImage image = collection.GetImage(QString(), 0, 0, 0, nullptr);
    const QRectF rect(0, 0, 480, 96);

    Targets targets(QSize(480, 800));
    QPainter& oursPainter = targets.oursPainter;
    QPainter& theirsPainter = targets.theirsPainter;
    collection.Paint(&oursPainter, QString(), rect, 0);
    theirsPainter.drawImage(rect.topLeft(), image);
    bench_goal::requireSame(targets.ours == targets.theirs, "the painted picture");
    const auto [oursSeconds, theirsSeconds] = bench_goal::pairedSecondsPerCall(
        [&] {
            collection.Paint(&oursPainter, QString(), rect, 0);
            return 0;
        },
        [&] {
            theirsPainter.drawImage(rect.topLeft(), image);
            return 0;
        });
    bench_goal::ratio("picture_paint_cache_hit", "QPainter::drawImage", oursSeconds / theirsSeconds,
                      bench_goal::Direction::AtMost, 1.5);
}

// Counts how often the text is laid out.
class CountingText : public GraphicsTextPrimitive
{
public:
    using GraphicsTextPrimitive::GraphicsTextPrimitive;
    void LayoutText(const QSizeF& box, bool noElide) override
    {
        ++layouts;
        GraphicsTextPrimitive::LayoutText(box, noElide);
    }
    int layouts = 0;
};

void TextGoal()
{
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank "
                                         "while the city wakes up around the old market square");
    GraphicsFontSpec font = GraphicsFontSpec::Named(QStringLiteral("fonts/Bench"));
    font.SetPixelSize(16);
    font.SetColor(Qt::black);
    CountingText text{System::UIString(words)};
    text.setFontSpec(font);
    text.resize(300, 120);
    const int flags = text.alignment();

    Targets targets(QSize(300, 120));
    QPainter& oursPainter = targets.oursPainter;
    QPainter& theirsPainter = targets.theirsPainter;
    theirsPainter.setFont(font.Font());
    theirsPainter.setPen(Qt::black);
    text.paint(&oursPainter, nullptr, nullptr);
    const int before = text.layouts;
    for (int i = 0; i < 1000; ++i)
        text.paint(&oursPainter, nullptr, nullptr);
    bench_goal::require(text.StaticText().text() == words, "the text fits its box whole");
    const auto [oursSeconds, theirsSeconds] = bench_goal::pairedSecondsPerCall(
        [&] {
            text.paint(&oursPainter, nullptr, nullptr);
            return 0;
        },
        [&] {
            theirsPainter.drawText(QRectF(0, 0, 300, 120), flags, words);
            return 0;
        });
    bench_goal::ratio("text_repaint", "QPainter::drawText", oursSeconds / theirsSeconds,
                      bench_goal::Direction::AtMost, 0.8);
    bench_goal::absolute("text_relayouts_1000_repaints", text.layouts - before, "layouts", 1);
}

// The paged list's side: objects of one type, shown by rows that draw their caption.
class Place : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit Place(int id) : id_(id) {}
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return {}; }

private:
    int id_;
};

const int kPlaces = 10000;
const int kRowHeight = 40;
const int kScrollStep = 7;
const QSize kView(480, 800);

QString PlaceCaption(int id)
{
    return QStringLiteral("Place %1").arg(id);
}

class PlaceRow : public QGraphicsVortWidget, public IGraphicsActiveObject
{
public:
    System::IActiveObjectPtr GetActiveObject() override { return object_; }
    void SetActiveObject(const System::IActiveObjectPtr& object) override
    {
        object_ = object;
        caption_ = object ? PlaceCaption(object->GetId()) : QString();
        update();
    }
    QGraphicsWidget* GetWidget() override { return this; }
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, kRowHeight); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->drawText(boundingRect(), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }

private:
    System::IActiveObjectPtr object_;
    QString caption_;
};

class PlaceRowFactory : public GraphicsActiveObjectFactoryBase
{
public:
    PlaceRowFactory() : GraphicsActiveObjectFactoryBase("PlaceRowFactory") {}
    int made = 0;

protected:
    std::list<Key> GetSupportedKeys() const override
    {
        return {{&ClassIdOf<ActiveObjectButton>(), System::IActiveObject::AnyType}};
    }
    IGraphicsActiveObject* DoCreate(ClassId, const System::IActiveObjectPtr& object) override
    {
        ++made;
        auto* row = new PlaceRow;
        row->SetActiveObject(object);
        return row;
    }
};

// One scroll step, the event loop's posted work, one drawing of the view; the step wraps before
// the end of the list. The list lives in the application's own scene, drawn by a graphics view
// as the application shows it.
struct PagedOurs
{
    PagedOurs() : factory(new PlaceRowFactory), holder(System::MakeComponentHolder(factory)),
        scene(nullptr, nullptr), list(new GraphicsObjectListPagedWidget),
        image(kView, QImage::Format_ARGB32_Premultiplied)
    {
        scene.setSceneRect(QRectF(QPointF(0, 0), kView));
        scene.addItem(list);
        list->resize(kView);
        // Set up as the application's main view is.
        view.setScene(&scene);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setOptimizationFlag(QGraphicsView::DontSavePainterState);
        view.setAutoFillBackground(false);
        view.setAttribute(Qt::WA_OpaquePaintEvent);
        view.setAttribute(Qt::WA_NoSystemBackground);
        view.resize(kView);
        view.show();
        for (int id = 1; id <= kPlaces; ++id)
            list->OnNewObject(System::IActiveObjectPtr(new Place(id)));
        list->OnEOL();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        painter.begin(&image);
    }
    int Step()
    {
        offset = offset + kScrollStep > list->maximumOffset() ? 0 : offset + kScrollStep;
        list->setOffset(offset);
        QCoreApplication::sendPostedEvents();
        image.fill(Qt::white);
        // The widget's own painting, as on screen; the view's render() would look every item up.
        view.QWidget::render(&painter);
        return offset;
    }

    PlaceRowFactory* factory;
    boost::shared_ptr<System::ComponentHolder> holder;
    CustomScene scene;
    QGraphicsView view;
    GraphicsObjectListPagedWidget* list;
    QImage image;
    QPainter painter;
    int offset = 0;
};

struct PagedTheirs
{
    PagedTheirs() : image(kView, QImage::Format_ARGB32_Premultiplied)
    {
        QStringList captions;
        for (int id = 1; id <= kPlaces; ++id)
            captions << PlaceCaption(id);
        model.setStringList(captions);
        view.setModel(&model);
        view.setUniformItemSizes(true);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.setStyleSheet(QStringLiteral("QListView::item { height: %1px; }").arg(kRowHeight));
        view.resize(kView);
        view.show();
        QCoreApplication::processEvents();
        painter.begin(&image);
    }
    int Step()
    {
        QScrollBar* bar = view.verticalScrollBar();
        offset = offset + kScrollStep > bar->maximum() ? 0 : offset + kScrollStep;
        bar->setValue(offset);
        QCoreApplication::sendPostedEvents();
        image.fill(Qt::white);
        view.render(&painter);
        return offset;
    }

    QStringListModel model;
    QListView view;
    QImage image;
    QPainter painter;
    int offset = 0;
};

void BM_PagedListScroll(benchmark::State& state)
{
    PagedOurs ours;
    for (auto _ : state)
        benchmark::DoNotOptimize(ours.Step());
}
BENCHMARK(BM_PagedListScroll)->Unit(benchmark::kMicrosecond);

void BM_ListViewScroll(benchmark::State& state)
{
    PagedTheirs theirs;
    for (auto _ : state)
        benchmark::DoNotOptimize(theirs.Step());
}
BENCHMARK(BM_ListViewScroll)->Unit(benchmark::kMicrosecond);

void PagedListGoal()
{
    PagedOurs ours;
    PagedTheirs theirs;
    bench_goal::requireSame(ours.list->maximumOffset() == theirs.view.verticalScrollBar()->maximum(),
                            "the list and the view scroll over the same length");
    const int firstScreen = ours.factory->made;
    bench_goal::require(firstScreen > 0 && firstScreen <= kView.height() / kRowHeight + 2,
                        "the list made the first screen's rows only");
    const auto [oursSeconds, theirsSeconds] =
        bench_goal::pairedSecondsPerCall([&ours] { return ours.Step(); }, [&theirs] { return theirs.Step(); });
    bench_goal::ratio("paged_list_scroll_10000", "QListView", oursSeconds / theirsSeconds,
                      bench_goal::Direction::AtMost, 1.5);
    bench_goal::absolute("paged_list_rows_made_after_first_screen", ours.factory->made - firstScreen, "rows", 1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PanelGoal();
    PictureGoal();
    TextGoal();
    PagedListGoal();
    return 0;
}
