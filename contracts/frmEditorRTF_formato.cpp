// The editor's edit and format operations, its font lists and its status line.
#include "base/busquedas.h"
#include "base/procedimiento.h"
#include "contracts/documentoEditor.h"
#include "contracts/formatoSeleccion.h"
#include "contracts/frmEditorRTF.h"
#include "contracts/frmEditor_Buscar.h"
#include "contracts/frmEditor_Reemplazar.h"
#include "platform/ui/dialogservice.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>

namespace {

const QString Formulario = QStringLiteral("frmEditorRTF");

// The enabled shortcut of one of the window's actions that key presses, or nullptr.
QAction* accionDeAtajo(const QWidget* ventana, const QKeyEvent* tecla)
{
    const QKeySequence pulsada(tecla->keyCombination());
    const QList<QAction*> acciones = ventana->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    for (QAction* accion : acciones) {
        if (accion->isEnabled() && !accion->shortcut().isEmpty() && accion->shortcut() == pulsada)
            return accion;
    }
    return nullptr;
}

} // namespace

bool frmEditorRTF::eventFilter(QObject* vigilado, QEvent* evento)
{
    if (vigilado != txtEditor)
        return QMainWindow::eventFilter(vigilado, evento);
    switch (evento->type()) {
    case QEvent::ShortcutOverride:
        // The menu's shortcuts act anywhere in the window, the document included: the document
        // keeps only the keys no enabled item claims.
        if (accionDeAtajo(this, static_cast<QKeyEvent*>(evento))) {
            evento->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        actualizarMayusculas(tecla->text(), tecla->modifiers());
        actualizarLinea();
        break;
    }
    case QEvent::FocusIn:
        tmr_1->start();
        break;
    case QEvent::FocusOut:
        tmr_1->stop();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(vigilado, evento);
}

// Edit operations.

QTextEdit* frmEditorRTF::documentoConFoco() const
{
    QWidget* foco = focusWidget();
    return foco == txtEditor || !foco ? txtEditor : nullptr;
}

void frmEditorRTF::subDeshacer_Click()
{
    if (!txtEditor->document()->isUndoAvailable())
        return;
    if (QTextEdit* documento = documentoConFoco())
        documento->undo();
}

void frmEditorRTF::mnuEdicionCortar_Click()
{
    QTextEdit* documento = documentoConFoco();
    if (!documento)
        return;
    QTextCursor cursor = documento->textCursor();
    QGuiApplication::clipboard()->setText(formatoSeleccion::textoPlano(cursor));
    cursor.removeSelectedText();
}

void frmEditorRTF::mnuEdicionCopiar_Click()
{
    if (QTextEdit* documento = documentoConFoco())
        QGuiApplication::clipboard()->setText(formatoSeleccion::textoPlano(documento->textCursor()));
}

void frmEditorRTF::mnuEdicionPegar_Click()
{
    // Plain text only: the pasted text takes the format of the insertion point.
    if (QTextEdit* documento = documentoConFoco())
        documento->textCursor().insertText(QGuiApplication::clipboard()->text());
}

void frmEditorRTF::opEliminar_Click()
{
    txtEditor->textCursor().removeSelectedText();
}

void frmEditorRTF::opBuscar_Click()
{
    if (!m_buscar)
        m_buscar = new frmEditor_Buscar(this);
    m_buscar->show();
    m_buscar->raise();
    m_buscar->activateWindow();
}

void frmEditorRTF::opReemplazar_Click()
{
    if (!m_reemplazar)
        m_reemplazar = new frmEditor_Reemplazar(this);
    m_reemplazar->show();
    m_reemplazar->raise();
    m_reemplazar->activateWindow();
}

void frmEditorRTF::subSeleccTodo_Click()
{
    txtEditor->selectAll();
}

void frmEditorRTF::subHoraFecha_Click()
{
    if (QTextEdit* documento = documentoConFoco())
        documento->textCursor().insertText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy H:mm:ss")));
}

void frmEditorRTF::mnuEdicion_Click()
{
    const QTextEdit* documento = documentoConFoco();
    const bool seleccion = documento && documento->textCursor().hasSelection();
    const QMimeData* portapapeles = QGuiApplication::clipboard()->mimeData();
    const bool pegable = portapapeles && (portapapeles->hasText() || portapapeles->hasImage());
    const QList<QAction*> botones = Toolbar1->actions();
    for (QAction* item : {accion(QStringLiteral("mnuEdicionCortar")), accion(QStringLiteral("mnuEdicionCopiar")),
                          botones.at(8), botones.at(9)})
        item->setEnabled(seleccion);
    for (QAction* item : {accion(QStringLiteral("mnuEdicionPegar")), botones.at(10)})
        item->setEnabled(pegable);
}

// Format operations.

void frmEditorRTF::alternar(Marca& marca)
{
    marca.marcada = !marca.marcada;
    marca.menu->setChecked(marca.marcada);
    if (marca.boton)
        marca.boton->setChecked(marca.marcada);
}

void frmEditorRTF::mnu_Negrita_Click()
{
    alternar(m_negrita);
    txtEditor->setFontWeight(m_negrita.marcada ? QFont::Bold : QFont::Normal);
}

void frmEditorRTF::mnu_Subrayada_Click()
{
    alternar(m_subrayada);
    txtEditor->setFontUnderline(m_subrayada.marcada);
}

void frmEditorRTF::mnu_Cursiva_Click()
{
    alternar(m_cursiva);
    txtEditor->setFontItalic(m_cursiva.marcada);
}

void frmEditorRTF::mnu_Tachada_Click()
{
    alternar(m_tachada);
    QTextCharFormat formato;
    formato.setFontStrikeOut(m_tachada.marcada);
    txtEditor->mergeCurrentCharFormat(formato);
}

void frmEditorRTF::subVinetas_Click()
{
    alternar(m_vinetas);
    const QTextCursor cursor = txtEditor->textCursor();
    // A selection that mixes bulleted and plain paragraphs becomes bulleted as a whole.
    formatoSeleccion::ponerVinetas(cursor, !formatoSeleccion::vinetas(cursor).value_or(false));
}

void frmEditorRTF::subIzquierda_Click()
{
    txtEditor->setAlignment(Qt::AlignLeft);
}

void frmEditorRTF::subCentrado_Click()
{
    txtEditor->setAlignment(Qt::AlignHCenter);
}

void frmEditorRTF::subDerecha_Click()
{
    txtEditor->setAlignment(Qt::AlignRight);
}

void frmEditorRTF::subajuste_Click()
{
    alternar(m_ajuste);
    SetViewMode(m_ajuste.marcada ? 1 : 0);
}

void frmEditorRTF::SetViewMode(int modo)
{
    txtEditor->setLineWrapMode(modo == 0 ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    actualizarLinea();
}

void frmEditorRTF::subFuente_Click()
{
    const std::optional<QFont> elegida = platform::ui::dialogs().chooseFont(this, m_fuenteDialogo);
    if (!elegida)
        return;
    m_fuenteDialogo = *elegida;
    QTextCharFormat formato;
    formato.setFontFamilies({elegida->family()});
    if (elegida->pointSizeF() > 0)
        formato.setFontPointSize(elegida->pointSizeF());
    const bool negrita = elegida->weight() > QFont::Medium;
    const bool efectos = negrita || elegida->italic() || elegida->underline() || elegida->strikeOut();
    // An effect left off in the dialog keeps the selection's own, unless all four are off.
    if (negrita || !efectos)
        formato.setFontWeight(negrita ? QFont::Bold : QFont::Normal);
    if (elegida->italic() || !efectos)
        formato.setFontItalic(elegida->italic());
    if (elegida->underline() || !efectos)
        formato.setFontUnderline(elegida->underline());
    if (elegida->strikeOut() || !efectos)
        formato.setFontStrikeOut(elegida->strikeOut());
    txtEditor->mergeCurrentCharFormat(formato);
}

void frmEditorRTF::colorFuente_Click()
{
    // Window-modal without waiting, so that the colour is applied to the selection of the moment
    // it was chosen; a cancelled dialog changes nothing.
    auto* dialogo = new QColorDialog(m_colorDialogo, this);
    dialogo->setObjectName(QStringLiteral("cd1"));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogo, &QColorDialog::colorSelected, this, [this](const QColor& color) {
        m_colorDialogo = color;
        txtEditor->setTextColor(color);
    });
    dialogo->open();
}

void frmEditorRTF::cbo_TipoLetra_Click()
{
    if (cbo_TipoLetra->currentIndex() < 0)
        return;
    QTextCharFormat formato;
    formato.setFontFamilies({cbo_TipoLetra->currentText()});
    txtEditor->mergeCurrentCharFormat(formato);
}

void frmEditorRTF::cbo_TamanoLetra_Click()
{
    if (cbo_TamanoLetra->currentIndex() < 0)
        return;
    txtEditor->setFontPointSize(cbo_TamanoLetra->currentText().toDouble());
}

void frmEditorRTF::actualizarCombosFuentes()
{
    // The lists follow the selection without applying their entry to it again: the value is the
    // selection's own already.
    procedimiento::ejecutar(Formulario, QStringLiteral("actualizarCombosFuentes"), [this] {
        const QTextCursor cursor = txtEditor->textCursor();
        if (const std::optional<QString> fuente = formatoSeleccion::fuente(cursor))
            cbo_TipoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TipoLetra, *fuente));
        if (const std::optional<double> tamano = formatoSeleccion::tamano(cursor))
            cbo_TamanoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TamanoLetra, QString::number(*tamano)));
    });
}

void frmEditorRTF::actualizarLinea()
{
    // Lines as the document shows them: a wrapped paragraph counts as several.
    QTextDocument* doc = txtEditor->document();
    doc->documentLayout()->documentSize();
    const int posicion = txtEditor->textCursor().selectionStart();
    int total = 0;
    int actual = 0;
    for (QTextBlock bloque = doc->begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextLayout* disposicion = bloque.layout();
        const int lineas = disposicion && disposicion->lineCount() > 0 ? disposicion->lineCount() : 1;
        if (bloque.contains(posicion) && disposicion && disposicion->lineCount() > 0) {
            const QTextLine linea = disposicion->lineForTextPosition(posicion - bloque.position());
            actual = total + (linea.isValid() ? linea.lineNumber() : 0);
        } else if (bloque.contains(posicion)) {
            actual = total;
        }
        total += lineas;
    }
    m_panelLinea->setText(QStringLiteral(" Línea: %1 / %2").arg(actual + 1).arg(total));
}

void frmEditorRTF::actualizarMayusculas(const QString& texto, Qt::KeyboardModifiers modificadores)
{
    // The desktop does not tell the state of the capitals key: a typed letter shows it.
    if (texto.size() != 1 || texto.at(0).toUpper() == texto.at(0).toLower())
        return;
    const bool mayuscula = texto.at(0).isUpper();
    m_panelMayusculas->setEnabled(mayuscula != modificadores.testFlag(Qt::ShiftModifier));
}
