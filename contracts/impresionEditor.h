#pragma once

#include "platform/rtf/rtf.h"

#include <QString>

#include <memory>
#include <optional>

class QPrinter;
class QTextEdit;
class QTextDocument;
class QWidget;

// The editor's printer: set up in the page dialog ("Configurar impresora") and printing the document,
// or its selection. The paper and margins a document states are given to the printer once; the user's
// own choice in the page dialog then holds until another document states others.
class ImpresionEditor
{
public:
    ImpresionEditor();
    ~ImpresionEditor();
    ImpresionEditor(const ImpresionEditor&) = delete;
    ImpresionEditor& operator=(const ImpresionEditor&) = delete;

    void configurar(QWidget* ventana, const QTextDocument& documento);
    // Asks for the printer and prints the selection of `documento`, or the whole document without one;
    // a print to a file proposes pdfPropuesto.
    void imprimir(QWidget* ventana, const QTextEdit& documento, const QString& pdfPropuesto);

private:
    QPrinter& impresora();
    void aplicarPaginaDelDocumento(const QTextDocument& documento);

    std::unique_ptr<QPrinter> m_impresora;
    std::optional<platform::rtf::PageSetup> m_paginaAplicada;
};
