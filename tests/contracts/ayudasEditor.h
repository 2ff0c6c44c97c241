#pragma once

#include "platform/rtf/rtf.h"
#include "tests/contracts/ayudasContratos.h"
#include "tests/support/gui.h"

#include <QAction>
#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

// What the editor's tests share: its texts, its controls by name and the documents they open.
namespace ayudasEditor {

using testsupport::control;

inline const QString Sufijo = QStringLiteral(" - PLANORA BRENIX");
inline const QString NoEncontrado = QStringLiteral("Texto no encontrado o no hay más ocurrencias en el documento");
inline const QString PreguntaCambio = QStringLiteral("¿Desea realizar el cambio?");

inline QString preguntaGuardar(const QString& nombre)
{
    return QStringLiteral("El texto del archivo ") + nombre
        + QStringLiteral(" ha cambiado.\n\n¿Desea guardar los cambios?");
}

inline QTextEdit* documento(const QWidget* editor)
{
    return editor->findChild<QTextEdit*>(QStringLiteral("txtEditor"));
}

inline QAction* item(const QWidget* editor, const char* nombre)
{
    return editor->findChild<QAction*>(QString::fromLatin1(nombre));
}

// Tool button numero (1-based, separators counted) of the main tool bar.
inline QAction* boton(const QWidget* editor, int numero)
{
    return editor->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().at(numero - 1);
}

inline QString linea(const QWidget* editor)
{
    return control<QLabel>(editor, "sb1_Panel2")->text();
}

inline void seleccionar(QTextEdit* texto, int inicio, int longitud)
{
    QTextCursor cursor(texto->document());
    cursor.setPosition(inicio);
    cursor.setPosition(inicio + longitud, QTextCursor::KeepAnchor);
    texto->setTextCursor(cursor);
}

// The text of an RTF file as our reader reads it.
inline std::unique_ptr<QTextDocument> leerRtf(const QString& ruta)
{
    auto doc = std::make_unique<QTextDocument>();
    platform::rtf::read(leerFichero(ruta), doc.get());
    return doc;
}

// A fee table between two paragraphs.
inline const QByteArray TablaHonorarios
    = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Honorarios del encargo\\par"
      "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Concepto\\cell Importe\\cell\\row"
      "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Proyecto\\cell 1.200\\cell\\row"
      "\\pard Importe total\\par}";

inline QByteArray rtfCon(const QByteArray& cuerpo)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 " + cuerpo + "\\par}";
}

// The channel between copies of the program lives in the user's runtime folder: while it lives,
// a folder of the test's own, so that no running program and no other test is reached.
class CarpetaDeEjecucionPropia
{
public:
    CarpetaDeEjecucionPropia()
        : m_anterior(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", m_carpeta.path().toLocal8Bit());
    }
    ~CarpetaDeEjecucionPropia() { qputenv("XDG_RUNTIME_DIR", m_anterior); }

private:
    QTemporaryDir m_carpeta;
    QByteArray m_anterior;
};

} // namespace ayudasEditor
