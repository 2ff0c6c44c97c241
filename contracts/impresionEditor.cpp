/*
 * Keeps one printer for both the page dialog and printing. Each of them first passes on the page
 * the document states, if it differs from the last one passed on, and then lets the user decide.
 * Printing takes the selection through a temporary document, or else the whole text.
 */
#include "contracts/impresionEditor.h"

#include "platform/rtf/listlabels.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printtofile.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

// Defined here, where QPrinter is a complete type, as the unique_ptr needs; the header only
// declares it.
ImpresionEditor::ImpresionEditor() = default;
ImpresionEditor::~ImpresionEditor() = default;

void ImpresionEditor::configurar(QWidget* ventana, const QTextDocument& documento)
{
    aplicarPaginaDelDocumento(documento);
    platform::ui::dialogs().pageSetup(ventana, &impresora());
}

void ImpresionEditor::imprimir(QWidget* ventana, const QTextEdit& documento, const QString& pdfPropuesto)
{
    aplicarPaginaDelDocumento(*documento.document());
    platform::ui::printThroughDialog(ventana, impresora(), pdfPropuesto, [&] {
        // Labels drawn apart from the layout go on paper as text.
        const QTextCursor cursor = documento.textCursor();
        if (!cursor.hasSelection()) {
            platform::rtf::printableCopy(*documento.document())->print(&impresora());
            return;
        }
        QTextDocument seleccion;
        // The fragment does not bring the default font along, so text without a font of its own
        // would otherwise print in another.
        seleccion.setDefaultFont(documento.document()->defaultFont());
        QTextCursor(&seleccion).insertFragment(cursor.selection());
        platform::rtf::printableCopy(seleccion)->print(&impresora());
    });
}

void ImpresionEditor::aplicarPaginaDelDocumento(const QTextDocument& documento)
{
    const auto pagina = platform::rtf::pageSetup(documento);
    // Compared with the page last applied, not with the printer's present layout, so changes made
    // in the dialog survive.
    if (!pagina || pagina == m_paginaAplicada)
        return;
    m_paginaAplicada = pagina;
    // There are 1440 twips to an inch of 25.4 mm, about 56.7 per millimetre: 11906 twips make 210
    // mm.
    constexpr double twipsPorMilimetro = 1440.0 / 25.4;
    const QSizeF papel(pagina->paperWidth / twipsPorMilimetro, pagina->paperHeight / twipsPorMilimetro);
    // The paper is given upright; the orientation turns it.
    const QPageSize tamano(papel.width() <= papel.height() ? papel : papel.transposed(), QPageSize::Millimeter);
    // The binding space goes beside the left margin.
    const QMarginsF margenes((pagina->marginLeft + pagina->gutter) / twipsPorMilimetro,
                             pagina->marginTop / twipsPorMilimetro, pagina->marginRight / twipsPorMilimetro,
                             pagina->marginBottom / twipsPorMilimetro);
    // Paper wider than high counts as landscape even without the flag: 297 x 210 is given as 210 x
    // 297 and turned.
    const bool apaisada = pagina->landscape || papel.width() > papel.height();
    impresora().setPageLayout(QPageLayout(tamano, apaisada ? QPageLayout::Landscape : QPageLayout::Portrait, margenes,
                                          QPageLayout::Millimeter));
}

QPrinter& ImpresionEditor::impresora()
{
    // Created on first use, then kept so that its settings last from one print to the next.
    if (!m_impresora)
        m_impresora = std::make_unique<QPrinter>();
    return *m_impresora;
}
