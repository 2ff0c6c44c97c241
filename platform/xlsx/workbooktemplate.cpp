/*
 * Builds a new template workbook with libxlsxwriter: title, subtitle, a row of column headings and
 * the print setup, with the data rows left for a later fill. writeTemplate works on an
 * AtomicFile's temporary path and commits it only when both the writing and the closing succeeded.
 * The library's error codes are gathered while the workbook is open and turned into exceptions
 * after it is closed.
 */
#include "workbooktemplate.h"

#include "atomicfile.h"
#include "platform/core/error.h"

#include <xlsxwriter.h>

namespace platform::xlsx {

namespace {

constexpr lxw_row_t TitleRow = 0;
constexpr lxw_row_t SubtitleRow = 1;
// FirstDataRow counts from one and the library from zero: data from row 6 puts the headings at
// index 4, the row just above.
constexpr lxw_row_t HeadingRow = FirstDataRow - 2; // zero-based: row 5 of the sheet
constexpr lxw_color_t HeadingFill = 0xD9D9D9;
constexpr uint8_t A4Paper = 9;

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw Error(errors::PathFileAccess, QStringLiteral("The template \"%1\" cannot be written: %2").arg(path, what));
}

void check(lxw_error error, const QString& path)
{
    if (error != LXW_NO_ERROR)
        fail(path, QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

void writeTemplate(const QString& path, const TemplateLayout& definition)
{
    // Tested before the workbook exists, so throwing here leaves nothing to close.
    if (definition.columns.size() > MaxColumn)
        fail(path, QStringLiteral("too many columns"));

    AtomicFile target(path);
    const QByteArray temporary = QFile::encodeName(target.temporaryPath());
    lxw_workbook* workbook = workbook_new(temporary.constData());
    if (!workbook)
        fail(path, QStringLiteral("the workbook cannot be created"));

    // workbook_close frees the workbook whatever happens, so it runs exactly once below.
    const QByteArray sheetName = definition.sheetName.toUtf8();
    // Stays null both when the name is refused and when the sheet cannot be added, so one test
    // below covers the two.
    lxw_worksheet* sheet = nullptr;
    // An empty name is passed as null, which makes the library choose its default sheet name.
    if (definition.sheetName.isEmpty() || workbook_validate_sheet_name(workbook, sheetName.constData()) == LXW_NO_ERROR)
        sheet = workbook_add_worksheet(workbook, definition.sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        workbook_close(workbook);
        fail(path, QStringLiteral("\"%1\" is not a valid sheet name").arg(definition.sheetName));
    }

    // Formats belong to the workbook and are freed with it.
    lxw_format* title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format* subtitle = workbook_add_format(workbook);
    format_set_italic(subtitle);
    lxw_format* headingFormat = workbook_add_format(workbook);
    format_set_bold(headingFormat);
    format_set_pattern(headingFormat, LXW_PATTERN_SOLID);
    format_set_bg_color(headingFormat, HeadingFill);
    format_set_bottom(headingFormat, LXW_BORDER_THIN);

    // Holds the first failure. Later cell and column calls are then skipped, so the cause is not
    // overwritten before it is reported.
    lxw_error error = LXW_NO_ERROR;
    const auto write = [&](lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format) {
        if (error == LXW_NO_ERROR && !text.isEmpty())
            error = worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
    };
    write(TitleRow, 0, definition.title, title);
    write(SubtitleRow, 0, definition.subtitle, subtitle);
    for (qsizetype column = 0; column < definition.columns.size(); ++column) {
        const TemplateColumn& heading = definition.columns.at(column);
        write(HeadingRow, lxw_col_t(column), heading.heading, headingFormat);
        // A width of zero or less keeps the sheet's default column width.
        if (error == LXW_NO_ERROR && heading.width > 0)
            error = worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), heading.width, nullptr);
    }
    // The headings stay in view while the user scrolls through the rows.
    worksheet_freeze_panes(sheet, HeadingRow + 1, 0);
    // Printed, a listing runs across the page: landscape A4, every column on one page wide, as
    // many pages down as the rows need, the headings at the top of each.
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, A4Paper);
    worksheet_fit_to_pages(sheet, 1, 0);
    if (error == LXW_NO_ERROR)
        error = worksheet_repeat_rows(sheet, HeadingRow, HeadingRow);

    // Closing comes before the checks because check() throws, which would leave the workbook
    // unfreed. The earlier error is reported first, as it is nearer the cause.
    const lxw_error closed = workbook_close(workbook);
    check(error, path);
    check(closed, path);
    target.commit();
}

} // namespace platform::xlsx
