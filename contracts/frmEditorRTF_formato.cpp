// The editor's edit and format operations, its font lists and its status line.
#include "base/busquedas.h"
#include "base/procedimiento.h"
#include "contracts/barraEstadoEditor.h"
#include "contracts/documentoEditor.h"
#include "contracts/formatoSeleccion.h"
#include "contracts/frmEditorRTF.h"
#include "platform/ui/dialogservice.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

namespace {

const QString Formulario = QStringLiteral("frmEditorRTF");

} // namespace

bool frmEditorRTF::eventFilter(QObject* vigilado, QEvent* evento)
{
    // The control gets the event after this method, and the base result is returned on every path,
    // so a key or focus change is only observed here and still reaches the document.
    if (vigilado != txtEditor)
        return QMainWindow::eventFilter(vigilado, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        sb1->actualizarMayusculas(tecla->text(), tecla->modifiers());
        actualizarLinea();
        break;
    }
    // The timer runs just while the document holds the focus; the next case stops it when the
    // focus leaves.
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
    // This is the child that holds the focus within this window, even while another window is
    // active. With none yet, the document counts as focused; with a font list focused the callers
    // get nullptr and leave the document alone.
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
    // The text must be read before the removal, which leaves the cursor without a selection. The
    // cursor is a copy, yet it edits the control's own document.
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
    // Works wherever the focus is, unlike cutting, and leaves the clipboard alone; without a
    // selection nothing is removed.
    txtEditor->textCursor().removeSelectedText();
}

void frmEditorRTF::opBuscar_Click()
{
    m_busqueda.buscar();
}

void frmEditorRTF::opReemplazar_Click()
{
    m_busqueda.reemplazar();
}

void frmEditorRTF::subSeleccTodo_Click()
{
    txtEditor->selectAll();
}

void frmEditorRTF::subHoraFecha_Click()
{
    // Replaces the selection, if there is one. The hour has no leading zero: five past nine gives
    // 9:05:00.
    if (QTextEdit* documento = documentoConFoco())
        documento->textCursor().insertText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy H:mm:ss")));
}

void frmEditorRTF::mnuEdicion_Click()
{
    const QTextEdit* documento = documentoConFoco();
    // Without a focused document there is no selection to offer, even if the text has one marked.
    const bool seleccion = documento && documento->textCursor().hasSelection();
    const QMimeData* portapapeles = QGuiApplication::clipboard()->mimeData();
    const bool pegable = portapapeles && (portapapeles->hasText() || portapapeles->hasImage());
    m_menus->habilitarEdicion(seleccion, pegable);
}

// Format operations.

void frmEditorRTF::mnu_Negrita_Click()
{
    // The mark that alternar returns decides the weight, not the format the text has. Without a
    // selection the weight applies to what is typed next; underline, italic and strikeout work the
    // same way.
    const bool marcada = m_menus->alternar(MenusEditor::Orden::Negrita);
    txtEditor->setFontWeight(marcada ? QFont::Bold : QFont::Normal);
}

void frmEditorRTF::mnu_Subrayada_Click()
{
    const bool marcada = m_menus->alternar(MenusEditor::Orden::Subrayada);
    txtEditor->setFontUnderline(marcada);
}

void frmEditorRTF::mnu_Cursiva_Click()
{
    const bool marcada = m_menus->alternar(MenusEditor::Orden::Cursiva);
    txtEditor->setFontItalic(marcada);
}

void frmEditorRTF::mnu_Tachada_Click()
{
    const bool marcada = m_menus->alternar(MenusEditor::Orden::Tachada);
    // QTextEdit has no setter for strikeout, so a format holding that one property is merged;
    // font, size and colour stay as they are.
    QTextCharFormat formato;
    formato.setFontStrikeOut(marcada);
    txtEditor->mergeCurrentCharFormat(formato);
}

void frmEditorRTF::subVinetas_Click()
{
    // The returned mark is not used, because the paragraphs decide: if vinetas gives true the
    // bullets go, and if it gives false or no value they are put on.
    m_menus->alternar(MenusEditor::Orden::Vinetas);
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
    const bool marcada = m_menus->alternar(MenusEditor::Orden::Ajuste);
    SetViewMode(marcada ? 1 : 0);
}

void frmEditorRTF::SetViewMode(int modo)
{
    // Any mode other than 0 wraps. Wrapping splits paragraphs into a different number of lines, so
    // the status line is refreshed straight after.
    txtEditor->setLineWrapMode(modo == 0 ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    actualizarLinea();
}

void frmEditorRTF::subFuente_Click()
{
    const std::optional<QFont> elegida = platform::ui::dialogs().chooseFont(this, m_fuenteDialogo);
    if (!elegida)
        return;
    // Kept only after a choice, so cancelling leaves the dialog's next starting font as it was.
    // The merge then leaves alone whatever formatoDeFuente does not set.
    m_fuenteDialogo = *elegida;
    txtEditor->mergeCurrentCharFormat(formatoSeleccion::formatoDeFuente(*elegida));
}

void frmEditorRTF::colorFuente_Click()
{
    // Window-modal without waiting, so that the colour is applied to the selection of the moment
    // it was chosen; a cancelled dialog changes nothing.
    auto* dialogo = new QColorDialog(m_colorDialogo, this);
    dialogo->setObjectName(QStringLiteral("cd1"));
    // The method returns while the dialog is still open and keeps no pointer to it, so the dialog
    // has to delete itself.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogo, &QColorDialog::colorSelected, this, [this](const QColor& color) {
        m_colorDialogo = color;
        txtEditor->setTextColor(color);
    });
    dialogo->open();
}

void frmEditorRTF::cbo_TipoLetra_Click()
{
    // The index is negative when the list shows no entry, as actualizarCombosFuentes can leave it;
    // there is then no family to apply.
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
    // The entry's text is read as a number with a decimal point, so "10.5" gives 10.5 points.
    txtEditor->setFontPointSize(cbo_TamanoLetra->currentText().toDouble());
}

void frmEditorRTF::actualizarCombosFuentes()
{
    // The lists follow the selection without applying their entry to it again: the value is the
    // selection's own already.
    procedimiento::ejecutar(Formulario, QStringLiteral("actualizarCombosFuentes"), [this] {
        const QTextCursor cursor = txtEditor->textCursor();
        // Without a value the list keeps the entry it shows; the size below is treated alike.
        if (const std::optional<QString> fuente = formatoSeleccion::fuente(cursor)) {
            int indice = modFunciones::getListIndex(cbo_TipoLetra, *fuente);
            // A font the document uses that this computer lacks (a theme's, say) is named all the same,
            // once the list holds the fonts it has.
            if (indice < 0 && !fuente->isEmpty() && cbo_TipoLetra->count() > 0) {
                // The new entry goes last, hence the index: with 40 fonts listed it becomes number
                // 40, counting from 0.
                cbo_TipoLetra->addItem(*fuente);
                indice = cbo_TipoLetra->count() - 1;
            }
            // A negative index leaves the list with no entry chosen.
            cbo_TipoLetra->setCurrentIndex(indice);
        }
        // A size of 12 is looked up as "12" and one of 10.5 as "10.5". Unlike a font, a size that
        // is not listed is not added.
        if (const std::optional<double> tamano = formatoSeleccion::tamano(cursor))
            cbo_TamanoLetra->setCurrentIndex(modFunciones::getListIndex(cbo_TamanoLetra, QString::number(*tamano)));
    });
}

void frmEditorRTF::actualizarLinea()
{
    sb1->actualizarLinea(*txtEditor);
}
