#pragma once

#include <QIcon>
#include <QStyle>
#include <QWidget>

// The pictures of the list windows' tool bars, shared with their help panes, which show the same
// buttons beside their explanations.
namespace iconosListas {

inline QIcon buscar(const QWidget* ventana)
{
    return ventana->style()->standardIcon(QStyle::SP_FileDialogContentsView);
}

// A page with a red "PDF" band, drawn for the program: in colour while its button is enabled, in
// grey (as the icon greys it) while disabled.
QIcon documentoPdf();

// Export tool bar button 1 "Ver listado", 2 "Exportar a Excel", 3 "Exportar a PDF", 4 "Impreso en blanco".
inline QIcon exportar(const QWidget* ventana, int boton)
{
    static constexpr QStyle::StandardPixmap iconos[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogSaveButton,
                                                        QStyle::SP_FileIcon, QStyle::SP_FileDialogNewFolder};
    const int posicion = qBound(1, boton, 4);
    return posicion == 3 ? documentoPdf() : ventana->style()->standardIcon(iconos[posicion - 1]);
}

inline QIcon ayuda(const QWidget* ventana)
{
    return ventana->style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

} // namespace iconosListas
