/*
 * Deletes a record of a list through the owner registered for its type, which supplies the
 * confirmation question, the search for uses and the deletion itself. Deleting repeats the search
 * for uses inside its own transaction, so a result obtained earlier is not relied on. The uses
 * found can then be turned into the refusal text.
 */
#include "lists/borradoRegistros.h"

#include "base/propietariosRegistros.h"
#include "lists/consultaListas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QCollator>

#include <algorithm>

namespace borradoRegistros {

namespace {

// The places a refusal lists before it only counts the rest.
constexpr qsizetype LineasDeUso = 10;

// Throws for a list type without an owner, so callers can use the reference unchecked. It points
// to the entry held by propietarios.
const propietariosListas::Propietario& propietario(const PropietariosListas& propietarios, TipoLista tipoLista)
{
    const propietariosListas::Propietario* hallado = propietarios.de(tipoLista);
    if (!hallado)
        throw platform::Error(
            platform::errors::DatabaseCommand,
            QStringLiteral("La lista '%1' no tiene registros que eliminar.").arg(tipoLista::clave(tipoLista)));
    return *hallado;
}

} // namespace

QString pregunta(const PropietariosListas& propietarios, TipoLista tipoLista, const QStringList& columnas,
                 const FilaLista& fila)
{
    // The owner asks for values by column name; the lambda finds that column's position in
    // columnas and reads the row there.
    return propietario(propietarios, tipoLista).pregunta([&](const QString& columna) {
        return fila.texto(consultaListas::posicionDe(columnas, columna));
    });
}

QStringList usos(const PropietariosListas& propietarios, platform::db::Connection& conexion, TipoLista tipoLista,
                 qint32 codigo)
{
    return propietario(propietarios, tipoLista).usos(conexion, codigo);
}

QString avisoEnUso(TipoLista tipoLista, const QStringList& usos)
{
    const QString singular = tipoLista::datos(tipoLista).singular;
    QString texto = QStringLiteral("No se puede eliminar el %1 seleccionado porque está en uso:\n")
                        .arg(singular.isEmpty() ? QStringLiteral("registro") : singular);
    // Grouped by kind (each line begins with it) and numbered in order.
    QStringList ordenados = usos;
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    // Compares digit runs as numbers, so a line ending in 2 comes before the same line ending in
    // 10.
    orden.setNumericMode(true);
    std::stable_sort(ordenados.begin(), ordenados.end(), orden);
    // first() must not be asked for more than the list holds, hence the minimum. With 12 uses, 10
    // are listed and the last line says "y 2 más"; with exactly 10 there is no such line.
    for (const QString& uso : ordenados.first(std::min(ordenados.size(), LineasDeUso)))
        texto += u'\n' + uso;
    if (usos.size() > LineasDeUso)
        texto += QStringLiteral("\ny %1 más").arg(usos.size() - LineasDeUso);
    return texto;
}

Resultado eliminar(const PropietariosListas& propietarios, platform::db::Connection& conexion, TipoLista tipoLista,
                   qint32 codigo)
{
    const propietariosListas::Propietario& dueno = propietario(propietarios, tipoLista);
    // BEGIN IMMEDIATE: from the check on, no other workstation writes until the deletion commits.
    platform::db::Transaction transaccion(conexion);
    Resultado resultado;
    resultado.usos = dueno.usos(conexion, codigo);
    // Returns before the commit, with the uses in the result so that the caller can show them.
    if (!resultado.usos.isEmpty()) {
        resultado.estado = Resultado::Estado::EnUso;
        return resultado;
    }
    // When the owner reports that it deleted nothing, there is no commit and estado keeps its
    // initial value; Borrado is set only after the commit has succeeded.
    if (!dueno.borrar(conexion, codigo))
        return resultado;
    transaccion.commit();
    resultado.estado = Resultado::Estado::Borrado;
    return resultado;
}

} // namespace borradoRegistros
