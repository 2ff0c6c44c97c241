#pragma once

#include "base/tipoImpreso.h"
#include "base/tipoLista.h"
#include "platform/db/faultinjection.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/entornoPrograma.h"
#include "tests/support/otherworkstation.h"
#include "tests/support/scripteddialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class frmBuscar;
class VentanaLista;

namespace pruebasFallos {

// What keeps the database from a search or a deletion.
enum class Fallo {
    // Another workstation holds it for itself (BEGIN EXCLUSIVE): not even a read gets in.
    Bloqueada,
    // Another workstation is writing (BEGIN IMMEDIATE): reads go on, writes wait in vain.
    Escribiendo,
    DiscoLleno,
    SoloLectura,
};

// A fault of the database, in force for as long as the object lives; the wait for a lock is cut
// short, so that no test sits out the seconds a user waits.
class FalloProvocado
{
public:
    FalloProvocado(Fallo fallo, const QString& baseDatos);
    bool preparado() const { return !m_otroPuesto || m_otroPuesto->ready(); }

private:
    std::optional<platform::db::InjectedFaults> m_inyectados;
    std::unique_ptr<testsupport::OtherWorkstation> m_otroPuesto;
};

// The plain words a fault is told in, and SQLite's own, which only the error log may hold.
QString causa(Fallo fallo);
QString textoDeSqlite(Fallo fallo);

// The scripted dialogs, with a step run just before a chosen box is answered (another workstation
// letting go while the user reads the message).
class DialogosConPaso final : public platform::ui::DialogService
{
public:
    DialogosConPaso(testsupport::ScriptedDialogService& respuestas, QString fragmento, std::function<void()> paso);

    platform::ui::Button message(QWidget* parent, const platform::ui::Message& message) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QString& filter) override;
    bool pageSetup(QWidget* parent, QPrinter* printer) override;
    bool print(QWidget* parent, QPrinter* printer) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    int openDocument(QWidget* parent, const QString& path) override;

private:
    testsupport::ScriptedDialogService& m_respuestas;
    QString m_fragmento;
    std::function<void()> m_paso;
};

} // namespace pruebasFallos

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
    frmBuscar* abrirLista(const QString& accion);
    frmBuscar* listaAbierta() const;
    QStringList claves(const VentanaLista* lista) const;
    QString baseDatos() const;
    // The texts shown so far: none may be SQLite's own or the raw error box.
    void sinTextoDeSqlite(pruebasFallos::Fallo fallo) const;

    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
    std::unique_ptr<testsupport::ScopedDialogs> m_dialogos;
};
