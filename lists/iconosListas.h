#pragma once

#include <QIcon>
#include <QStyle>
#include <QWidget>

// The pictures of the list windows' tool bars, shared with their help panes, which show the same
// buttons beside their explanations. The buttons' pictures are the program's own, the ones the
// icon guide shows.
namespace iconosListas {

QIcon buscar();

// Export tool bar button 1 "Ver listado", 2 "Exportar a Excel", 3 "Exportar a PDF", 4 "Impreso en blanco".
QIcon exportar(int boton);

inline QIcon ayuda(const QWidget* ventana)
{
    return ventana->style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

} // namespace iconosListas
