#include "impresos/certificates/datosCertificado.h"

#include "impresos/common/datosImpreso.h"
#include "impresos/common/tablaColumnas.h"
#include "people/datosProfesionales.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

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

// The columns of the certificate, history row and print row alike; the print row takes the
// architect's columns from the architect's record instead.
const tablaColumnas::Tabla<ImpresoCertificado>& tabla()
{
    using namespace tablaColumnas;
    using I = ImpresoCertificado;
    static const Tabla<I> columnas({
        codigo<I>(u"CodArq"_s, campo(&I::codArq)),
        texto<I>(u"NomArq"_s, {}, campo(&I::nomArq)),
        {u"Texto"_s,
         u"Texto"_s,
         [](const I& i) -> QVariant { return textoCertificado(i.texto); },
         {},
         [](I& i, const platform::db::Row& fila) {
             i.texto = fila.text(u"Texto"_s);
         }},
        texto<I>(u"Lugar"_s, u"Lugar"_s, campo(&I::lugar)),
        texto<I>(u"Fecha"_s, u"Fecha"_s, campo(&I::fecha)),
    });
    return columnas;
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
    return datosProfesionales::fila(conexion, datosProfesionales::CategoriaArquitecto, codigo);
}

std::optional<ImpresoCertificado> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<platform::db::Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    ImpresoCertificado impreso = tabla().leer(*fila);
    // The name shown is the architect's as it stands now. An architect no longer found keeps the
    // name stored with the certificate, as the fee invoice keeps its issuer's and the withholding
    // certificates their people's: a save of something else writes it back as it was.
    if (impreso.codArq) {
        if (const std::optional<platform::db::Row> persona = arquitecto(conexion, *impreso.codArq))
            impreso.nomArq = datosImpreso::nombreMostrado(*persona);
    } else {
        impreso.nomArq.clear();
    }
    return impreso;
}

bool guardarHistorico(platform::db::Connection& conexion, const ImpresoCertificado& impreso,
                      std::optional<qint32> clave)
{
    return datosImpreso::guardarHistorico(conexion, Historico, tabla().historico(impreso), clave);
}

bool guardarImpresion(platform::db::Connection& conexion, const ImpresoCertificado& impreso)
{
    const qint32 codigo = datosImpreso::codigoRequerido(impreso.codArq);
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
    } else {
        // The architect gone: the print names it as the certificate keeps it.
        columnas = {{u"CodArq"_s, codigo}, {u"NomArq"_s, impreso.nomArq}};
    }
    columnas.append(tabla().impresion(impreso));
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
