/*
 * Gives several test sources one shared test class plus small helpers for building input and
 * reading results. On the input side, rows are made from literal lists, layouts are loaded from
 * the test data folder and text items are built by hand without a layout. On the output side, a
 * laid-out page is reduced to plain lists of texts or names that can be compared, a file to its
 * first bytes, and painting to a record of texts and an outline count. The free functions are
 * inline because more than one source includes them. The test class holds one formatter registry,
 * which lives as long as the test object.
 */
#pragma once

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/report/pagepainter.h"
#include "platform/report/pdfcontent.h"
#include "platform/report/pdffile.h"
#include "platform/report/preview/reportpreviewwindow.h"
#include "platform/report/report.h"
#include "platform/report/truetypesubset.h"
#include "tests/support/filasEnPaginas.h"
#include "tests/support/gui.h"
#include "tests/support/referencia.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/textopdf.h"

#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using platform::db::Row;
using platform::db::Rows;
using namespace platform::report;

namespace reporttests {

// The macro comes from the build and must expand to a quoted string, as QStringLiteral accepts
// nothing else.
const QString DataFolder = QStringLiteral(PLANORA_REPORT_TEST_DATA);

// Columns are appended in the order written. Names are read as UTF-8, so accented column names
// survive.
inline Row makeRow(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    Row row;
    for (const auto& [column, value] : values)
        row.append(QString::fromUtf8(column), value);
    return row;
}

// "#,##0.00" with a decimal comma, as the program's own format writes money.
inline QString money(const QVariant& value)
{
    // Works on the absolute value so that a minus sign never counts as a digit when grouping; the
    // sign is put back at the end. Two decimals are always present, which lets the last three
    // characters be split off as point and decimals.
    const QString digits = QString::number(std::abs(value.toDouble()), 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    // Goes from right to left so that an inserted point does not shift the positions still to
    // come. For -1234567.5, whole is "1234567": points go in at 4 and then 1, giving "1.234.567",
    // and the result is "-1.234.567,50". With three digits or fewer the loop does not run.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u'.');
    return (value.toDouble() < 0 ? QStringLiteral("-") : QString()) + whole + u',' + digits.right(2);
}

inline Layout fixture(const QString& name)
{
    return Layout::load(DataFolder + u'/' + name);
}

// An empty name takes every text item; otherwise only those with exactly that name. Texts keep the
// order of the page's items, and repeated ones stay.
inline QStringList textsOf(const Page& page, const QString& name = {})
{
    QStringList texts;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text || (!name.isEmpty() && item.name != name))
            continue;
        QStringList lines;
        for (const TextLine& line : item.lines)
            lines.append(line.text);
        // One entry per item, its lines joined by line feeds, so a comparison also checks where
        // the text was broken. An item without lines still gives an empty entry.
        texts.append(lines.join(u'\n'));
    }
    return texts;
}

// Covers items of every kind, not just texts. Unnamed ones are skipped, while duplicates stay, in
// page order.
inline QStringList namesOf(const Page& page)
{
    QStringList names;
    for (const PageItem& item : page.items) {
        if (!item.name.isEmpty())
            names.append(item.name);
    }
    return names;
}

// Returns fewer bytes when the file is shorter than size. A file that cannot be opened gives an
// empty array, the same as an empty file.
inline QByteArray fileStart(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// A text item 120 mm wide of one line per line of value, the last ending its paragraph.
inline PageItem textItem(const QString& value, double top, HAlign align, Font font = {})
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = QRectF(20, top, 120, 5);
    item.lineHeight = 4.5;
    item.font = font;
    item.align = align;
    for (const QString& line : value.split(u'\n'))
        item.lines.append({line, false});
    // Safe for an empty value too: split then yields one empty string, so lines always has a last
    // element. The rect stays 5 high however many lines there are.
    item.lines.last().endsParagraph = true;
    return item;
}

// A paint device that keeps what is drawn on it: the texts, and how many outlines.
class DrawingRecorder final : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& texts() const { return m_engine.texts; }
    int outlines() const { return m_engine.outlines; }

protected:
    // The sizes must agree with each other: 2100 by 2970 dots over 210 by 297 mm is 10 dots per
    // mm, and 10 × 25.4 gives the 254 dots per inch reported below.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2100;
        case PdmHeight:
            return 2970;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        // Qt reads this ratio as an integer multiplied by its fixed scale, so the bare scale means
        // a ratio of exactly 1.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return QPaintDevice::metric(metric);
    }

private:
    struct Engine final : QPaintEngine
    {
        // Claiming every feature keeps QPainter from emulating missing ones, which could turn a
        // drawing into other calls than those recorded here.
        Engine()
            : QPaintEngine(AllFeatures)
        { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { ++outlines; }
        // Qt's default handling of lines and rectangles ends in drawPath or drawPolygon, so those
        // count as outlines as well. Pixmaps are not counted.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++outlines; }
        // Without this override, Qt's base engine would convert the text to a path, and it would
        // be counted as an outline instead of kept as text.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
        Type type() const override { return User; }

        QStringList texts;
        int outlines = 0;
    };
    // Mutable because paintEngine() is const yet must hand out a non-const engine. Nothing clears
    // the record between painters, so results add up over the recorder's life.
    mutable Engine m_engine;
};

} // namespace reporttests

// TestReport's slots are defined by theme in tst_report.cpp, tst_report_sheets.cpp, tst_report_order.cpp,
// tst_report_pdf.cpp, tst_report_pdfwriter.cpp and tst_report_preview.cpp.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, and runs none of them if it fails.
    void initTestCase();

    void listingFlowsOverPages();
    void groupsOpenAndClose();
    void groupHeadingRepeatsOnContinuationPages();
    // Qt Test pairs a _data slot with the test of the same name by that suffix, and runs the test
    // once per data row. Renaming one without the other breaks the pair.
    void fixedTextNeverCutsAValue_data();
    void fixedTextNeverCutsAValue();
    void fitGroupPrintsAtOneSize_data();
    void fitGroupPrintsAtOneSize();
    void textMeasuresAloneWhateverCameBefore_data();
    void textMeasuresAloneWhateverCameBefore();
    void subreportsFollowTheirLink();
    void blankFormPrintsItsFixedForm();
    void longTextContinuesOnNextPages();
    void framedRowsContinueOnNextPages_data();
    void framedRowsContinueOnNextPages();
    void continuationSheetsSayWhoseTheyAre_data();
    void continuationSheetsSayWhoseTheyAre();
    void textBeyondItsBoxContinuesOnASheet_data();
    void textBeyondItsBoxContinuesOnASheet();
    void pageBandsKeepTheirTextsWhole();
    void visibility_data();
    void visibility();
    void formatterMayKeepDesignText_data();
    void formatterMayKeepDesignText();
    void malformedLayout_data();
    void malformedLayout();
    void renderFault_data();
    void renderFault();
    void layoutsLoadFromResources();

    void pdfExport();
    void pdfExportFailureLeavesNoFile();
    void streamedPagesEqualHeldPages_data();
    void streamedPagesEqualHeldPages();
    void streamedPdfFailureLeavesFormerFile();
    void pdfDrawsEveryKindOfText();
    void painterScalesMillimetres();
    void previewPageKeepsTextsNotOutlines();
    void pdfWriterDrawsAsPainter_data();
    void pdfWriterDrawsAsPainter();
    void streamedPdfOfUnembeddableFontWrittenByQt();
    void trueTypeSubsetKeepsUsedGlyphs();
    void pdfNumbers_data();
    void pdfNumbers();

    void sortValuesCompare_data();
    void sortValuesCompare();
    void sortKeysFollowTheLocaleCollation();
    void queryRowsSortAsHeldRows_data();
    void queryRowsSortAsHeldRows();

    void previewNavigatesPages();
    void previewIconsAtOneSize();
    void previewPrintsThroughDialogs_data();
    void previewPrintsThroughDialogs();
    void previewPrintsToFileInExportFolder();
    void previewExportsPdf_data();
    void previewExportsPdf();
    void previewShowsTopOfFirstPage();
    void previewSignalsClosing();

private:
    Report report(const QString& layoutFile, Rows rows = {}) const;
    Rows clients() const;
    // count clients in no useful order, in five provinces (one of them Null), some with a long
    // address.
    Rows manyClients(int count) const;
    // Opens connection on a new database file holding rows, in their order, as table Filas;
    // columns without a type, so that each value keeps the type it has.
    static void storeRows(platform::db::Connection& connection, const QString& file, const Rows& rows);

    // Qt Test runs all slots on one object, so whatever a test changes here remains for the tests
    // after it.
    FormatterRegistry m_formatters;
};
