#pragma once

#include "system/strings/UIString.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QStringList>

class HtmlDialog;

// Reads the file at `path` as UTF-8 into `text`. A file that cannot be opened or is empty is
// logged as a warning under "LoadTextViaQFile" and answers false (`text` is left unchanged
// when the file cannot be opened).
bool LoadTextViaQFile(const QString& path, QString& text);

// A long text, plain or rich, as a scrolling list with one label per paragraph. Labels are made
// five at a time through the event loop, and only while at most one and a half screens of text
// lie below the visible part, so a long text opens quickly. Paragraphs that are bare web
// addresses become links; tapped links go to the internal-link opener when it claims them,
// else to the web opener (without a web opener, nothing is a link). GUI thread only.
class HtmlDialogWidget : public GraphicsListWidget
{
    Q_OBJECT

public:
    explicit HtmlDialogWidget(HtmlDialog* ownerDialog = nullptr);
    ~HtmlDialogWidget() override;

    // Replaces the content. Without `split` the whole text becomes one label at once.
    void SetText(const System::UIString& text, bool split);
    // Shows the file's text; false (content unchanged) when it cannot be read or is empty.
    bool LoadFile(const QString& path, bool split);
    // While paused no portion is added; unpausing resumes through the event loop.
    void SetAddingPaused(bool paused);
    bool IsAddingPaused() const { return addingPaused_; }
    // Makes labels for the next `count` paragraphs (empty ones get none).
    void AddParagraphs(int count);
    // Whether at most one and a half screens of content lie below the visible part.
    bool NeedsMoreParagraphs() const;
    // A bare web address: "http://", "https://" or "ftp://" first, no space or tab.
    static bool IsWebLink(const QString& text);

    bool IsRichText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }
    void SetOwnerDialog(HtmlDialog* dialog) { ownerDialog_ = dialog; }
    const QStringList& Paragraphs() const { return paragraphs_; }
    // The first paragraph that has no label yet.
    int NextParagraph() const { return nextParagraph_; }

    void updateGeometry() override;

public slots:
    void OnOffsetChanged();
    void DisplayMoreParagraphs();
    void OnLinkActivated(const QString& link);

private:
    void PostDisplayMore();

    QStringList paragraphs_;
    int nextParagraph_ = 0;
    bool addingPaused_ = false;
    bool richText_ = true;
    HtmlDialog* ownerDialog_;
};
