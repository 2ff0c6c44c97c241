#pragma once

#include "base/tipoImpreso.h"
#include "base/tipoLista.h"
#include "tests/support/entornoPrograma.h"
#include "tests/support/fallosBaseDatos.h"
#include "tests/support/scripteddialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class frmBuscar;
class VentanaLista;

// The list windows on a database that another workstation holds, whose disk is full or that
// refuses writes: a search says so plainly with a retry and never shows an empty list as its
// answer; a deletion deletes nothing and says why; a list with rows always has a current row.
class TestFallosListas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void busqueda_data();
    void busqueda();
    void busquedaConservaLasFilas();
    void busquedaEnBaseDanada();
    void reintentarTrasLaEspera();
    void busquedaSeleccionar_data();
    void busquedaSeleccionar();
    void eliminar_data();
    void eliminar();
    void filaActual_data();
    void filaActual();
    void listaVaciaSinFilaActual();
    void salidas_data();
    void salidas();

private:
    // The maintenance list the menu entry accion opens, or nullptr.
    frmBuscar* abrirLista(const QString& accion);
    QStringList claves(const VentanaLista* lista) const;
    QString baseDatos() const;
    // The fault, with the other workstation a process of its own.
    std::unique_ptr<testsupport::FalloProvocado> provocar(testsupport::FalloBaseDatos fallo) const;
    // The texts shown so far: none may be SQLite's own or the raw error box.
    void sinTextoDeSqlite(testsupport::FalloBaseDatos fallo) const;

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
    std::unique_ptr<testsupport::ScopedDialogs> m_dialogos;
};
