#include "impresos/certificates/datosCertificado.h"

#include "impresos/common/datosImpreso.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

using namespace Qt::StringLiterals;

namespace datosCertificado {

namespace {

const QString Historico = u"datosCERTIFICADO"_s;
const QString Impresion = u"CERTIFICADO"_s;

QString textoCertificado(const QString& texto)
{
    const QString recortado = datosImpreso::recortar(texto);
    if (recortado.size() > LimiteTexto)
        throw platform::Error(platform::errors::DatabaseCommand, avisoLimiteTexto());
    return recortado;
}

// A column that holds a value: neither Null nor blanks only.
bool tieneValor(const platform::db::Row& fila, const QString& columna)
{
    return !datosImpreso::recortar(fila.text(columna)).isEmpty();
}

} // namespace

QString avisoLimiteTexto()
{
    return u"El texto del certificado no puede tener más de 65.000 caracteres"_s;
}

std::optional<platform::db::Row> arquitecto(platform::db::Connection& conexion, qint32 codigo)
{
    const platform::db::Rows filas
        = conexion.query(u"SELECT * FROM OTROS WHERE UCASE(Categoria) = 'ARQUITECTO' AND Codigo_Cli = :Codigo"_s,
                         {{u":Codigo"_s, codigo}});
    if (filas.isEmpty())
        return std::nullopt;
    return filas.first();
}

std::optional<ImpresoCertificado> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<platform::db::Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoCertificado impreso;
    impreso.codArq = fila->text(u"CodArq"_s);
    impreso.texto = fila->text(u"Texto"_s);
    impreso.lugar = fila->text(u"Lugar"_s);
    impreso.fecha = fila->text(u"Fecha"_s);
    if (!fila->isNull(u"CodArq"_s)) {
        if (const std::optional<platform::db::Row> persona
            = arquitecto(conexion, datosImpreso::aEntero32(impreso.codArq)))
            impreso.nomArq = datosImpreso::nombreMostrado(*persona);
    }
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoCertificado& impreso,
                      std::optional<qint32> clave)
{
    const datosImpreso::Columnas columnas {
        {u"CodArq"_s, datosImpreso::aEntero32(impreso.codArq)}, {u"NomArq"_s, datosImpreso::recortar(impreso.nomArq)},
        {u"Texto"_s, textoCertificado(impreso.texto)},          {u"Lugar"_s, datosImpreso::recortar(impreso.lugar)},
        {u"Fecha"_s, datosImpreso::recortar(impreso.fecha)},
    };
    if (!clave) {
        datosImpreso::insertar(conexion, Historico, columnas);
        return true;
    }
    return datosImpreso::actualizar(conexion, Historico, columnas, *clave);
}

bool guardarImpresion(platform::db::Connection& conexion, const ImpresoCertificado& impreso)
{
    const qint32 codigo = datosImpreso::aEntero32(impreso.codArq);
    const std::optional<platform::db::Row> persona = arquitecto(conexion, codigo);
    datosImpreso::Columnas columnas;
    if (persona) {
        columnas = {
            {u"CodArq"_s, codigo},
            {u"NomArq"_s, datosImpreso::nombreMostrado(*persona)},
            {u"NumColegiado"_s, persona->text(u"NumColegiado"_s)},
            {u"Colegio"_s, persona->text(u"Colegio"_s)},
            {u"NIF"_s, persona->text(u"NIF"_s)},
            {u"Direccion"_s, direccion(*persona)},
        };
    }
    columnas.append({u"Texto"_s, textoCertificado(impreso.texto)});
    columnas.append({u"Lugar"_s, datosImpreso::recortar(impreso.lugar)});
    columnas.append({u"Fecha"_s, datosImpreso::recortar(impreso.fecha)});
    datosImpreso::insertar(conexion, Impresion, columnas);
    return persona.has_value();
}

QString direccion(const platform::db::Row& arquitecto)
{
    QString linea;
    if (tieneValor(arquitecto, u"Dirección_Cli"_s))
        linea += arquitecto.text(u"Dirección_Cli"_s);
    for (const QString& parte : {u"cp"_s, u"Municipio_Cli"_s, u"Provincia_Cli"_s}) {
        if (tieneValor(arquitecto, parte))
            linea += u", "_s + arquitecto.text(parte);
    }
    return datosImpreso::recortar(linea);
}

} // namespace datosCertificado
