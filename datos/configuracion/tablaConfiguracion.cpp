/*
 * Reads and updates the practice's settings in table Config, on the caller's connection. The code
 * readers take the first row through fila and turn its text into numbers with codigoGuardado. The
 * copies of an edited architect pass their columns to actualizarDonde, whose condition selects
 * rows by code, so somebody the settings do not name changes nothing. tiposFaltantes reports which
 * rates are missing and completarTipos acts on that report, in the only transaction opened here.
 */
#include "datos/configuracion/tablaConfiguracion.h"

#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/statements.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Params;

namespace tablaConfiguracion {

namespace {

// A code column of the settings row: none when empty or blank, else a 32-bit whole number.
std::optional<qint32> codigoGuardado(const platform::db::Row& fila, const QString& columna)
{
    // " 12 " gives 12 and "   " gives none. "12a" throws, and so does "3000000000", which does not
    // fit in 32 bits.
    const QString limpio = fila.text(columna).trimmed();
    if (limpio.isEmpty())
        return std::nullopt;
    bool esNumero = false;
    const qint32 numero = limpio.toInt(&esNumero);
    if (!esNumero)
        throw platform::Error(platform::errors::TypeMismatch,
                              u"No coinciden los tipos: '%1' no es un código."_s.arg(limpio));
    return numero;
}

// The keys are column names of Config. Company and first architect share these nine columns, so
// whichever is copied last replaces the other's data.
Params bloqueContacto(const Contacto& c)
{
    return {
        {u"Domicilio"_s, c.domicilio},
        {u"NIF"_s, c.nif},
        {u"CP"_s, c.cp},
        {u"Municipio"_s, c.municipio},
        {u"Provincia"_s, c.provincia},
        {u"Telefono"_s, c.telefono},
        {u"Fax"_s, c.fax},
        {u"TfnMovil"_s, c.movil},
        {u"CorreoElectronico"_s, c.correo},
    };
}

// condicion has to name its parameter :Codigo, the name under which the code is bound here.
void actualizarDonde(Connection& conexion, const Params& columnas, const QString& condicion, qint32 codigo)
{
    const platform::db::GeneratedStatement actualizacion
        = platform::db::updateStatement(u"Config"_s, columnas, condicion, {{u":Codigo"_s, codigo}});
    conexion.execute(actualizacion.sql, actualizacion.params);
}

} // namespace

std::optional<platform::db::Row> fila(Connection& conexion)
{
    const platform::db::Rows filas = conexion.query(u"SELECT * FROM Config"_s);
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

std::optional<CodigosPractica> codigosPractica(Connection& conexion)
{
    const std::optional<platform::db::Row> configuracion = fila(conexion);
    if (!configuracion)
        return std::nullopt;
    CodigosPractica codigos;
    codigos.sociedad = codigoGuardado(*configuracion, u"CodSoc"_s);
    // The array counts from 0 and the columns from 1: index 0 reads CodArq1 and index 3 reads
    // CodArq4.
    for (size_t i = 0; i < codigos.arquitectos.size(); ++i)
        codigos.arquitectos[i] = codigoGuardado(*configuracion, u"CodArq%1"_s.arg(i + 1));
    return codigos;
}

std::optional<qint32> codigoSociedad(Connection& conexion)
{
    const std::optional<platform::db::Row> configuracion = fila(conexion);
    return configuracion ? codigoGuardado(*configuracion, u"CodSoc"_s) : std::nullopt;
}

// Looks at every row, not just the first. An empty column is NULL, which equals no code.
bool esArquitectoDeLaPractica(Connection& conexion, qint32 codigo)
{
    return !conexion
                .query(u"SELECT 1 FROM Config WHERE CodArq1 = :Codigo OR CodArq2 = :Codigo OR CodArq3 = :Codigo "
                       "OR CodArq4 = :Codigo"_s,
                       {{u":Codigo"_s, codigo}})
                .isEmpty();
}

TiposFaltantes tiposFaltantes(Connection& conexion)
{
    const platform::db::Rows filas = conexion.query(u"SELECT IVA, IRPF FROM Config"_s);
    // Without a row both rates are flagged as well, so alguno() is true for an empty table too.
    // Only NULL counts as missing: a stored rate of 0 is kept.
    if (filas.isEmpty())
        return {true, true, true};
    return {false, filas.first().isNull(u"IVA"_s), filas.first().isNull(u"IRPF"_s)};
}

void completarTipos(Connection& conexion, const TiposFaltantes& faltan)
{
    platform::db::Transaction transaccion(conexion);
    if (faltan.sinFila) {
        conexion.execute(u"INSERT INTO Config (IVA, IRPF) VALUES (:IVA, :IRPF)"_s,
                         {{u":IVA"_s, ivaPorDefecto}, {u":IRPF"_s, irpfPorDefecto}});
    } else {
        // The IS NULL test in each update keeps a rate that was stored after faltan was worked
        // out.
        if (faltan.iva)
            conexion.execute(u"UPDATE Config SET IVA = :IVA WHERE IVA IS NULL"_s, {{u":IVA"_s, ivaPorDefecto}});
        if (faltan.irpf)
            conexion.execute(u"UPDATE Config SET IRPF = :IRPF WHERE IRPF IS NULL"_s, {{u":IRPF"_s, irpfPorDefecto}});
    }
    transaccion.commit();
}

void copiarSociedad(Connection& conexion, qint32 codigo, const QString& nombre, const QString& numero,
                    const Contacto& contacto)
{
    Params sociedad = {{u"SocNom"_s, nombre}, {u"SocReg"_s, numero}};
    sociedad.append(bloqueContacto(contacto));
    actualizarDonde(conexion, sociedad, u"CodSoc = :Codigo"_s, codigo);
}

// Two statements, because their conditions differ: the contact block would overwrite the
// company's, so it waits for an empty SocNom, while the name and number have columns of their own
// and need only the code to match.
void copiarPrimerArquitecto(Connection& conexion, qint32 codigo, const QString& nombreMostrado, const QString& numero,
                            const Contacto& contacto)
{
    // The test reads the company name as stored before this save.
    actualizarDonde(conexion, bloqueContacto(contacto), u"CodArq1 = :Codigo AND (SocNom IS NULL OR SocNom = '')"_s,
                    codigo);
    actualizarDonde(conexion, {{u"Arq1Nom"_s, nombreMostrado}, {u"Arq1Col"_s, numero}}, u"CodArq1 = :Codigo"_s, codigo);
}

} // namespace tablaConfiguracion
