#include "platform/rtf/escaping.h"

#include <QChar>

namespace platform::rtf::detail {

void appendEscaped(QByteArray& out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            out.append('\\');
            out.append(char(u));
            break;
        case u'\t':
            out.append("\\tab ");
            break;
        case QChar::LineSeparator:
            out.append("\\line ");
            break;
        case QChar::Nbsp:
            out.append("\\~");
            break;
        case QChar::SoftHyphen:
            out.append("\\-");
            break;
        case 0x2011:
            out.append("\\_");
            break;
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
        case 0xfdd0:
        case 0xfdd1:
            break;
        default:
            if (u >= 0x20 && u < 0x7f) {
                out.append(char(u));
            } else if (u >= 0x80) {
                out.append("\\u");
                out.append(QByteArray::number(u > 0x7fff ? int(u) - 0x10000 : int(u)));
                out.append('?');
            }
            break;
        }
    }
}

} // namespace platform::rtf::detail
