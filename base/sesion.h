#pragma once

#include "base/ficheroIni.h"
#include "base/impresionEnCurso.h"
#include "base/partesSesion.h"
#include "platform/db/connection.h"
#include "platform/db/presence.h"

#include <QString>

#include <memory>
#include <utility>

struct Registros;

namespace modFunciones {
inline const QString nombreBaseDatos = QStringLiteral("Usuarios.qst");
} // namespace modFunciones

// What the program's work on its database shares for one run: the one shared connection, the
// database folder and the connection string built from it at start-up, and the program's
// "inicio.ini". The program's start-up (or a test) opens the session, keeps it for the run and
// hands it to the windows it opens; the connection is let go with it, and so are what the subsystems
// registered (registros()), what they provide for each other (partes()) and the print order's
// report and preview (impresion()).
class Sesion
{
public:
    // The session of the program whose folder is carpetaPrograma ("inicio.ini" is read there).
    explicit Sesion(const QString& carpetaPrograma);
    ~Sesion();
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    // The one shared connection of the program, closed until a unit of work opens it. Its write
    // transactions refuse a database of another schema version than the program's.
    platform::db::Connection& conexion() { return m_conexion; }

    // The program's "inicio.ini".
    const FicheroIni& ini() const { return m_ini; }

    // The database folder read from "inicio.ini", always ending in "/".
    const QString& rutaBD() const { return m_rutaBD; }
    void establecerRutaBD(const QString& ruta) { m_rutaBD = ruta; }
    // rutaBD() + "Usuarios.qst".
    QString ficheroBaseDatos() const { return m_rutaBD + modFunciones::nombreBaseDatos; }

    // "Provider=SQLite;Data Source=" + rutaBD + "Usuarios.qst;", built once at start-up.
    const QString& cadenaConexion() const { return m_cadenaConexion; }
    void establecerCadenaConexion(const QString& cadena) { m_cadenaConexion = cadena; }

    // Runs trabajo(conexion()) with the shared connection open for that unit of work (closed at its
    // end unless a transaction is still open on it) and returns what trabajo returns. Windows hand
    // the data functions the connection this way; nothing is held open while a window then asks or
    // tells the user anything.
    template<typename Trabajo> decltype(auto) conConexion(Trabajo&& trabajo)
    {
        const platform::db::ConnectionGuard guardia(m_conexion, m_cadenaConexion);
        return std::forward<Trabajo>(trabajo)(m_conexion);
    }

    // Leaves beside the database the mark that this program has it open, kept until the session
    // ends, so that the updater run on another workstation knows (platform/db/presence.h). Called by
    // the start-up once the database has passed its checks; a folder that takes no mark leaves none.
    void marcarPresencia() { m_presencia = std::make_unique<platform::db::Presence>(ficheroBaseDatos()); }
    // The file of this workstation's mark, empty when it left none: what a whole-database operation
    // (the restore) does not count among the other workstations.
    QString marcaDePresencia() const { return m_presencia ? m_presencia->markFile() : QString(); }

    // What the subsystems registered for this session (base/registros.h).
    Registros& registros() { return *m_registros; }
    const Registros& registros() const { return *m_registros; }

    // What one subsystem provides for another (base/partesSesion.h): only the subsystems' wiring
    // (integracion) asks for it, and hands each part to the windows and data code that use it.
    PartesSesion& partes() { return m_partesSesion; }

    // The print order's current report, its connection and its preview (base/impresionEnCurso.h).
    ImpresionEnCurso& impresion() { return m_impresion; }

    // The end of a unit of work outside a store: the shared connection is closed, unless a
    // transaction of another procedure is still open on it.
    void cerrarConexionLibre();

private:
    platform::db::Connection m_conexion;
    FicheroIni m_ini;
    QString m_rutaBD;
    QString m_cadenaConexion;
    std::unique_ptr<Registros> m_registros;
    PartesSesion m_partesSesion;
    std::unique_ptr<platform::db::Presence> m_presencia;
    // Last, so that it goes first: it holds a connection of its own, closed before the shared one and
    // before this workstation's presence beside the database is cleared.
    ImpresionEnCurso m_impresion;
};
