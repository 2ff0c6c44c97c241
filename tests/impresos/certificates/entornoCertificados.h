#pragma once

#include "platform/db/row.h"
#include "shell/frmMenu.h"
#include "tests/support/programfolder.h"

#include <QString>
#include <QTemporaryDir>

class frmBuscar;
class frmBuscarSeleccionar;
class VentanaLista;

namespace platform::report {
class PageModel;
}

// A program folder and a fresh database with the fixture's rows, the shared connection pointed at
// it, and the main window as the program builds it with the lists, the person and project windows
// and the certificates wired in.
//
// OTROS      1 Ana Pérez Gil (architect, full address)   2 Luis Ruiz (architect, no address)
//            3 Estudio Norte SLP (architects' company)   4 Marta Gómez (technical architect)
//            5 Obras Sur (contractor)   6 Pedro Sanz (architect)   7 Rosa Vidal (architect)
//            8 Juan Mora (architect)   9 Eva Ramos (architect)
// CLIENTES   1 Promociones del Sur SA (no representative)   2 Inversiones Centro SL (represented)
// REPRESENTANTES 1 Carmen Ortiz (administradora)
// Proyectos_A 1 "Vivienda unifamiliar" two architects, visa 05/03/2024, coordinator 1
//             2 "Nave industrial" seven architects and the own company, no visa date
//             3 "Reforma de local" no architects   4 "Ampliación" only the own company
class EntornoCertificados
{
public:
    EntornoCertificados();
    ~EntornoCertificados();

    QString baseDatos() const { return carpeta.path() + QStringLiteral("/Usuarios.qst"); }
    void ejecutar(const QString& sql) const;
    platform::db::Rows consultar(const QString& sql) const;
    int contar(const QString& tabla) const;

    // The maintenance list opened from the main window's menu entry.
    frmBuscar* abrirLista(const QString& accion);
    frmBuscar* lista() const;
    QWidget* abierta(const QString& nombre) const;
    // Clicks the list's New button, or selects the row clave and clicks Modify; the window opened.
    QWidget* nuevo(const QString& accion, const QString& nombre);
    QWidget* modificar(const QString& accion, const QString& nombre, qint32 clave);
    // Makes the row clave ("K" + code) of a list the current one; false when it is not listed.
    static bool seleccionarFila(VentanaLista& lista, const QString& clave);
    // The open pick list, and choosing its row clave ("K" + code) as a double click does.
    frmBuscarSeleccionar* seleccion() const;
    bool elegir(const QString& clave);

    testsupport::TemporaryProgramFolder programa;
    QTemporaryDir carpeta;
    frmMenu menu;
};

// Writes a picture of the window beside the build, for review.
void guardarCaptura(QWidget* ventana, const QString& nombre);

// A stored value as tests compare it: Null as "<Null>".
QString textoDe(const QVariant& valor);

// Compares the page model's dump with the reviewed reference file nombre of the data folder; a
// difference fails with the first differing line. The dump and a PDF of the pages are written
// beside the build for review.
void compararConReferencia(const QString& nombre, const platform::report::PageModel& paginas);
