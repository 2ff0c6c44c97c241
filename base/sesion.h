#pragma once

#include "platform/db/connection.h"

#include <QString>

#include <utility>

namespace modFunciones {
inline const QString nombreBaseDatos = QStringLiteral("Usuarios.qst");
} // namespace modFunciones

// What the program's work on its database shares for one run: the one shared connection, the
// database folder and the connection string built from it at start-up. The program's start-up (or
// a test) opens the session and keeps it for the run; the connection is let go with it.
class Sesion
{
public:
    // The new session is the program's session until it ends; the one before it is again after.
    Sesion();
    ~Sesion();
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    // The session the program (or the test) opened. There must be one.
    static Sesion& actual();
    // The same, or null when none is open.
    static Sesion* abierta();

    // The one shared connection of the program, closed until a unit of work opens it.
    platform::db::Connection& conexion() { return m_conexion; }

    // The database folder read from "inicio.ini", always ending in "/".
    const QString& rutaBD() const { return m_rutaBD; }
    void establecerRutaBD(const QString& ruta) { m_rutaBD = ruta; }
    // rutaBD() + "Usuarios.qst".
    QString ficheroBaseDatos() const { return m_rutaBD + modFunciones::nombreBaseDatos; }

    // "Provider=SQLite;Data Source=" + rutaBD + "Usuarios.qst;", built once at start-up.
    const QString& cadenaConexion() const { return m_cadenaConexion; }
    void establecerCadenaConexion(const QString& cadena) { m_cadenaConexion = cadena; }

    // Runs trabajo(conexion()) with the shared connection open for that unit of work (closed at its
    // end when this opened it) and returns what trabajo returns.
    template<typename Trabajo> decltype(auto) conConexion(Trabajo&& trabajo)
    {
        const platform::db::ConnectionGuard guardia(m_conexion, m_cadenaConexion);
        return std::forward<Trabajo>(trabajo)(m_conexion);
    }

private:
    platform::db::Connection m_conexion;
    QString m_rutaBD;
    QString m_cadenaConexion;
    Sesion* m_anterior = nullptr;
};
