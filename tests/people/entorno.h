#pragma once

#include "base/ventanaEditor.h"
#include "platform/db/row.h"
#include "tests/support/gui.h"
#include "tests/support/programa.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class frmMenu;

// What the person tests start from: the test program, and the main window built the way the program builds it,
// with the person windows wired in and the openings of the maintenance list recorded.
class EntornoPersonas
{
public:
    EntornoPersonas();
    ~EntornoPersonas();

    bool esValido() const { return m_valido; }
    QString baseDatos() const;
    QString ficheroLog() const;

    // Statements on a connection of their own.
    void ejecutar(const QString& sql, const platform::db::Params& parametros = {}) const;
    platform::db::Rows consultar(const QString& sql, const platform::db::Params& parametros = {}) const;

    frmMenu& menu();
    // The list types the main window asked the maintenance list for, in order.
    const QStringList& listasAbiertas() const { return m_listasAbiertas; }

    // Opens a record window the way the lists do: created by name, given the contract, captioned and
    // shown in the client area. A window opened for a choice hands its new record to receptor.
    QWidget* abrir(const QString& nombre, ModoVentana modo, int codigo = 0, const QString& origen = {},
                   const seleccion::Receptor& receptor = {});
    // The open child window of that name, or nullptr.
    QWidget* ventana(const QString& nombre);
    // Shows a stand-in for another window (an asking window, the maintenance list) under its name.
    QWidget* mostrarSustituto(std::unique_ptr<QWidget> sustituto, const QString& nombre);

private:
    testsupport::ProgramaDePrueba m_programa;
    std::unique_ptr<frmMenu> m_menu;
    QStringList m_listasAbiertas;
    bool m_valido = false;
};

// Every row of every table of the database, each table in stored order: what a failed save must
// leave unchanged and what a propagation may change only where it should.
class Volcado
{
public:
    static Volcado de(const EntornoPersonas& entorno);

    // Changes columns of the row at posicion (0-based, stored order) of a table.
    void cambiar(const QString& tabla, int posicion, const QVariantMap& columnas);
    // One line per row: "tabla[posicion] columna=valor; …", Null as "<Null>".
    QStringList lineas() const;

private:
    QMap<QString, QList<QList<std::pair<QString, QVariant>>>> m_tablas;
};

namespace prueba {

// Stands for the window that asked for a new record: what its receiver was handed, one line per
// person: "AR 1 'Ana Gil' [texts of the person's row in the list of its kind]".
class Pide : public QObject
{
public:
    seleccion::Receptor receptor();
    QStringList recibidas;
};

} // namespace prueba
