/*
 * Builds the operator text of one page's PDF content stream in m_text. begin() empties it and
 * writes the matrix that turns y downward, and the drawing calls then append to it in order.
 * m_state mirrors the graphics state a viewer has at that point, so a colour, width or font is
 * written only when it differs. save() and restore() move that mirror in step with the q and Q
 * operators. A text runs from beginText() through glyph() and shift() to endText().
 */
#include "pdfcontent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform::report {

// Works on a scaled integer, so rounding happens once and no exponent can appear. With 2 decimals
// 1.05 becomes 105, whole part 1 and fraction 5, padded back to "05"; 1.5 becomes 150 and loses
// its last zero; -0.004 rounds to 0 and gets no minus sign.
void appendPdfNumber(std::string& text, double value, int decimals)
{
    static constexpr long long Scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const long long scale = Scales[std::clamp(decimals, 0, 6)];
    long long scaled = std::llround(value * double(scale));
    if (scaled < 0) {
        text += '-';
        scaled = -scaled;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, scaled / scale).ptr;
    text.append(digits, end);
    long long fraction = scaled % scale;
    if (fraction == 0)
        return;
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    char decimalsText[8];
    for (int i = places - 1; i >= 0; --i) {
        decimalsText[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    text += '.';
    text.append(decimalsText, size_t(places));
}

void PdfContent::number(double value, int decimals)
{
    appendPdfNumber(m_text, value, decimals);
    m_text += ' ';
}

void PdfContent::numbers(std::initializer_list<double> values)
{
    for (const double value : values)
        number(value);
}

void PdfContent::begin(double scale, double pageHeight)
{
    m_text.clear();
    m_state = State();
    m_saved.clear();
    // Lines end flat and boxes have mitred corners, as the painter draws them.
    m_text += "0 J 0 j ";
    // Six decimals, because an error in the scale is multiplied by every coordinate. A point at y
    // lands at pageHeight - scale * y.
    number(scale, 6);
    m_text += "0 0 ";
    number(-scale, 6);
    m_text += "0 ";
    number(pageHeight);
    m_text += "cm\n";
}

void PdfContent::setFill(QRgb colour)
{
    if (colour == m_state.fill)
        return;
    m_state.fill = colour;
    number(qRed(colour) / 255.0, 4);
    number(qGreen(colour) / 255.0, 4);
    number(qBlue(colour) / 255.0, 4);
    m_text += "rg\n";
}

void PdfContent::setLineWidth(double width)
{
    if (width == m_state.lineWidth)
        return;
    m_state.lineWidth = width;
    number(width);
    m_text += "w\n";
}

void PdfContent::beginText(std::string_view font, double size, double x, double y)
{
    // An earlier box may have left another fill colour, and glyphs are painted with the fill.
    setFill(qRgb(0, 0, 0));
    m_text += "BT ";
    if (font != m_state.font || size != m_state.fontSize) {
        m_state.font = font;
        m_state.fontSize = size;
        m_text += '/';
        m_text += font;
        m_text += ' ';
        number(size, 3);
        m_text += "Tf ";
    }
    // The page's y runs down: the text matrix turns the glyphs upright again.
    m_text += "1 0 0 -1 ";
    numbers({x, y});
    m_text += "Tm [<";
    m_inArray = true;
}

void PdfContent::glyph(quint16 id)
{
    static const char hex[] = "0123456789ABCDEF";
    // m_inArray tells whether a hex string is open inside the array. Glyph 0x12, a shift of 50 and
    // glyph 0x13 give [<0012> -50 <0013>] TJ.
    if (!m_inArray) {
        m_text += '<';
        m_inArray = true;
    }
    const char digits[4] = {hex[id >> 12], hex[(id >> 8) & 0xF], hex[(id >> 4) & 0xF], hex[id & 0xF]};
    m_text.append(digits, 4);
}

void PdfContent::shift(double thousandths)
{
    if (m_inArray) {
        m_text += "> ";
        m_inArray = false;
    }
    // In a TJ array a positive number moves the next glyph left.
    number(-thousandths);
}

void PdfContent::endText()
{
    if (m_inArray)
        m_text += '>';
    m_inArray = false;
    m_text += "] TJ ET\n";
}

void PdfContent::save()
{
    m_saved.push_back(m_state);
    m_text += "q\n";
}

void PdfContent::restore()
{
    // Without a matching save() no Q is written, so the stream never pops more than it pushed.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
    m_text += "Q\n";
}

void PdfContent::clip(const QRectF& rect)
{
    numbers({rect.x(), rect.y(), rect.width(), rect.height()});
    // The n ends the path unpainted; the clip lasts until the enclosing restore().
    m_text += "re W n\n";
}

void PdfContent::line(const QLineF& line, double width)
{
    setLineWidth(width);
    numbers({line.x1(), line.y1()});
    m_text += "m ";
    numbers({line.x2(), line.y2()});
    m_text += "l S\n";
}

void PdfContent::rect(const QRectF& rect, double width, const QColor& fill, char operation)
{
    if (operation != 'f')
        setLineWidth(width);
    if (operation != 'S')
        setFill(fill.rgb());
    numbers({rect.x(), rect.y(), rect.width(), rect.height()});
    m_text += "re ";
    m_text += operation;
    m_text += '\n';
}

void PdfContent::image(std::string_view name, const QRectF& target)
{
    m_text += "q ";
    // An image fills the unit square with y up, so the negative height stands it upright from the
    // target's bottom edge. The q and Q here bypass m_saved since no mirrored state changes
    // between them.
    numbers({target.width(), 0, 0, -target.height(), target.x(), target.bottom()});
    m_text += "cm /";
    m_text += name;
    m_text += " Do Q\n";
}

} // namespace platform::report
