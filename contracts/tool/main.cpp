// Writes the rich-text editor's empty document: one empty paragraph in Arial 12, so that what is
// typed into a new document starts in that font.
#include "platform/rtf/rtf.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList argumentos = QGuiApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "usage: planora_vacio_rtf <output.rtf>\n");
        return 2;
    }

    QTextDocument documento;
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSize(12);
    documento.setDefaultFont(fuente);
    QTextCharFormat formato;
    formato.setFontFamilies({QStringLiteral("Arial")});
    formato.setFontPointSize(12);
    QTextCursor(&documento).setBlockCharFormat(formato);

    const QByteArray rtf = platform::rtf::write(documento);
    QSaveFile salida(argumentos.at(1));
    if (!salida.open(QIODevice::WriteOnly) || salida.write(rtf) != rtf.size() || !salida.commit()) {
        std::fprintf(stderr, "planora_vacio_rtf: %s\n", qPrintable(salida.errorString()));
        return 1;
    }
    return 0;
}
