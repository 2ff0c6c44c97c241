#include "base/propietariosRegistros.h"

#include <QList>
#include <QMap>

#include <utility>

namespace registrosNombrados {

namespace {

struct Registrado
{
    QString nombre;
    Usos usos;
};

QList<Registrado>& registrados()
{
    static QList<Registrado> todos;
    return todos;
}

} // namespace

void registrar(const QString& nombre, Usos usos)
{
    for (Registrado& registrado : registrados()) {
        if (registrado.nombre == nombre) {
            registrado.usos = std::move(usos);
            return;
        }
    }
    registrados().append({nombre, std::move(usos)});
}

QStringList usos(platform::db::Connection& conexion, const RegistroNombrado& registro)
{
    QStringList todos;
    for (const Registrado& registrado : std::as_const(registrados()))
        todos += registrado.usos(conexion, registro);
    return todos;
}

} // namespace registrosNombrados

namespace propietariosListas {

namespace {

QMap<TipoLista, Propietario>& propietarios()
{
    static QMap<TipoLista, Propietario> todos;
    return todos;
}

} // namespace

void registrar(TipoLista tipo, Propietario propietario)
{
    propietarios().insert(tipo, std::move(propietario));
}

const Propietario* de(TipoLista tipo)
{
    const auto hallado = propietarios().constFind(tipo);
    return hallado == propietarios().cend() ? nullptr : &*hallado;
}

} // namespace propietariosListas
