#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>

#include <string>
#include <vector>

namespace platform::report {

// Appends a number with at most `decimals` decimals (trailing zeros dropped), as PDF writes them.
void appendPdfNumber(std::string& text, double value, int decimals = 2);

// The content stream of one page: drawing operators in the page's own units, the state they set
// (fill colour, line width, font) written only when it changes. Text is black; so are lines.
class PdfContent
{
public:
    // Starts a page: its units mapped to PDF points by scale, y down from the paper's top.
    void begin(double scale, double pageHeight);
    const std::string& bytes() const { return m_text; }

    // A text object at (x, y) in font `font` (a resource name) of `size` units; glyph() and
    // shift() fill its one TJ array, endText() closes it.
    void beginText(std::string_view font, double size, double x, double y);
    void glyph(quint16 id);
    // Moves the next glyph by thousandths of the font's size, to the right when positive.
    void shift(double thousandths);
    void endText();

    void save();
    void restore();
    void clip(const QRectF& rect);
    void line(const QLineF& line, double width);
    // operation: 'S' outline, 'f' fill, 'B' both.
    void rect(const QRectF& rect, double width, const QColor& fill, char operation);
    // Draws image resource `name` over target.
    void image(std::string_view name, const QRectF& target);

private:
    struct State
    {
        QRgb fill = qRgb(0, 0, 0);
        double lineWidth = 1;
        std::string font;
        double fontSize = 0;
    };
    void number(double value, int decimals = 2);
    void numbers(std::initializer_list<double> values);
    void setFill(QRgb colour);
    void setLineWidth(double width);

    std::string m_text;
    State m_state;
    std::vector<State> m_saved;
    bool m_inArray = false;
};

} // namespace platform::report
