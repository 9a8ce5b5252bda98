#pragma once

#include "ui/widgets/GraphicsFontSpec.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsWidget>
#include <QMargins>

// The base of the toolkit's widgets: a graphics widget with themable margins and font style.
// GUI thread; deleted with its parent item.
class QGraphicsVortWidget : public QGraphicsWidget
{
    Q_OBJECT
    Q_PROPERTY(QMargins margins READ margins WRITE setMargins)
    Q_PROPERTY(QString fontStyleName READ fontStyleName WRITE setFontStyleName)
    // The geometry that frames, panels, menus and dialogs animate.
    Q_PROPERTY(QRectF intGeometry READ geometry WRITE setIntGeometry)

public:
    explicit QGraphicsVortWidget(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});

    virtual QMargins margins() const;
    virtual void setMargins(const QMargins& margins);
    virtual GraphicsFontSpec fontSpec() const { return font_; }
    virtual QString fontStyleName() const { return font_.StyleName(); }
    virtual void setFontStyleName(const QString& name);
    // The preferred size for the given width.
    virtual QSizeF SizeHintForWidth(int width) const;
    void setIntGeometry(const QRectF& rect) { setGeometry(rect); }

    // Sets the object name, then applies the theme to the widget.
    static void SetObjectNameAndApplyTheme(QGraphicsWidget* widget, const QString& name);
    // Applies the theme's values for the widget's class, object name and parent.
    static void ApplyTheme(QGraphicsWidget* widget);

private:
    GraphicsFontSpec font_;
};

// A page of plain Qt widgets shown as a toolkit widget: its geometry animates through
// "intGeometry" like the toolkit's own widgets.
class GraphicsProxyPage : public QGraphicsProxyWidget
{
    Q_OBJECT
    Q_PROPERTY(QRectF intGeometry READ geometry WRITE setIntGeometry)

public:
    explicit GraphicsProxyPage(QGraphicsItem* parent = nullptr);
    void setIntGeometry(const QRectF& rect) { setGeometry(rect); }
};

// The graphics proxy of a line edit: the item that takes typed text. Line edits treat the
// focus given with the mouse reason differently from the one given with another reason.
class LineEditWrapper : public QGraphicsProxyWidget
{
    Q_OBJECT
public:
    explicit LineEditWrapper(QGraphicsItem* parent = nullptr);
};
