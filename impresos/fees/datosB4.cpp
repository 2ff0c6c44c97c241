#include "impresos/fees/datosB4.h"

#include "datos/configuracion/tablaConfiguracion.h"
#include "datos/proyectos/tablasProyecto.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/tablaColumnas.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using platform::db::Row;
using platform::db::Rows;

namespace datosB4 {

namespace {

const QString Historico = u"datosB4"_s;
const QString Impresion = u"B4"_s;

QVariant valor(const std::optional<qint32>& codigo)
{
    return codigo ? QVariant(*codigo) : QVariant();
}

// An amount of a certificate: stored as its "#,##0.00" text, or Null; read back from that text. A
// stored value that is not an amount in that form ('1,234.50', as written under English regional
// settings) is kept as stored in the record's guardados and written back so to the history row;
// the print row holds the amount, formatted.
tablaColumnas::Columna<CertificadoB4> importe(const QString& nombre, std::optional<Importe> CertificadoB4::*campo)
{
    const auto formateado = [campo](const CertificadoB4& c) -> QVariant {
        const std::optional<Importe>& valor = c.*campo;
        return valor ? QVariant(valor->formatear()) : QVariant();
    };
    return {nombre, nombre,
            [nombre, formateado](const CertificadoB4& c) -> QVariant {
                return c.guardados.paraGuardar(nombre, formateado(c));
            },
            formateado,
            [nombre, campo](CertificadoB4& c, const Row& fila) {
                c.*campo = c.guardados.leer(nombre, fila.value(nombre), [](const QVariant& guardado) {
                    const QString texto = guardado.toString();
                    const std::optional<Importe> leido = Importe::leer(texto);
                    return leido && leido->formatear() == texto ? leido : std::nullopt;
                });
            }};
}

// The certificate's own columns, in the history row and the print row alike; the people are
// written from their rows, and what kind of certificate a history row holds by the store.
const tablaColumnas::Tabla<CertificadoB4>& tabla()
{
    using namespace tablaColumnas;
    using C = CertificadoB4;
    static const Tabla<C> columnas({
        texto<C>(u"Ejercicio"_s, u"Ejercicio"_s, campo(&C::ejercicio)),
        fecha<C>(u"FechaPresentacion"_s, u"FechaPresentacion"_s, campo(&C::fechaPresentacion)),
        texto<C>(u"NumJustificante"_s, u"NumJustificante"_s, campo(&C::numJustificante)),
        importe(u"Rendimientos"_s, &C::rendimientos),
        importe(u"Retencion"_s, &C::retencion),
        importe(u"ImporteIntegro"_s, &C::importeIntegro),
        texto<C>(u"LUGAR"_s, u"LUGAR"_s, campo(&C::lugar)),
        texto<C>(u"FECHA"_s, u"FECHA"_s, campo(&C::fecha)),
    });
    return columnas;
}

// The category of a professional of a kind of person; none for a client.
QString categoria(TipoPersona tipo)
{
    switch (tipo) {
    case TipoPersona::Arquitecto:
        return datosProfesionales::CategoriaArquitecto;
    case TipoPersona::Aparejador:
        return datosProfesionales::CategoriaAparejador;
    case TipoPersona::Contratista:
        return datosProfesionales::CategoriaConstructor;
    case TipoPersona::Cliente:
        break;
    }
    return {};
}

// The row of a person: a client, or a professional in the category of its kind.
std::optional<Row> persona(platform::db::Connection& conexion, TipoPersona tipo, const std::optional<qint32>& codigo)
{
    if (!codigo)
        return std::nullopt;
    if (tipo == TipoPersona::Cliente)
        return datosClientes::filaCliente(conexion, *codigo);
    return datosProfesionales::fila(conexion, categoria(tipo), *codigo);
}

// The eight columns of a person under the prefix "PER" or "PAG", copied as the source holds them.
void copiarPersona(Columnas& columnas, const QString& prefijo, const Row& fila)
{
    columnas.append({prefijo + u"NOM"_s, datosImpreso::nombreMostrado(fila)});
    columnas.append({prefijo + u"COD"_s, fila.value(u"Codigo_Cli"_s)});
    const std::pair<const char16_t*, const char16_t*> copias[] = {
        {u"NIF", u"NIF"},           {u"DOM", u"Dirección_Cli"}, {u"MUN", u"Municipio_Cli"},
        {u"PRO", u"Provincia_Cli"}, {u"TEL", u"Tfno_Cli"},      {u"CP", u"cp"},
    };
    for (const auto& [destino, origen] : copias)
        columnas.append({prefijo + QString::fromUtf16(destino), fila.value(QString::fromUtf16(origen))});
}

// The two people's columns, or what could not be found; the rows read, for the other payer's sums.
struct Personas
{
    std::optional<Row> perceptor;
    std::optional<Row> pagador;
};

Personas copiarPersonas(platform::db::Connection& conexion, Columnas& columnas, Ausencias& ausencias,
                        TipoPersona tipoPerceptor, const CertificadoB4& certificado, TipoPersona tipoPagador)
{
    Personas personas {persona(conexion, tipoPerceptor, certificado.codPerceptor),
                       persona(conexion, tipoPagador, certificado.codPagador)};
    if (personas.perceptor)
        copiarPersona(columnas, u"PER"_s, *personas.perceptor);
    else
        ausencias.perceptor = true;
    if (personas.pagador)
        copiarPersona(columnas, u"PAG"_s, *personas.pagador);
    else
        ausencias.pagador = true;
    if (const std::optional<Row> config = tablaConfiguracion::fila(conexion))
        columnas.append({u"AgenciaTributaria"_s, config->value(u"AgenciaTributaria"_s)});
    else
        ausencias.agenciaTributaria = true;
    return personas;
}

// The people the window names that were not found, in the history row: one kept as stored is
// written back as it was, one picked here is refused by the store's check of what the row names.
void nombrarAusentes(Columnas& columnas, const Ausencias& ausencias, const CertificadoB4& certificado,
                     const Destino& destino)
{
    if (destino.tabla == Destino::Tabla::Impresion)
        return;
    if (ausencias.perceptor && certificado.codPerceptor) {
        columnas.append({u"PERCOD"_s, *certificado.codPerceptor});
        columnas.append({u"PERNOM"_s, certificado.perceptor});
    }
    if (ausencias.pagador && certificado.codPagador) {
        columnas.append({u"PAGCOD"_s, *certificado.codPagador});
        columnas.append({u"PAGNOM"_s, certificado.pagador});
    }
}

// The history row also takes the certificate's kind and, for the practice's own, the perceptor's
// kind; the other payer's certificate never writes that column, which keeps what it holds.
Resultado escribir(platform::db::Connection& conexion, Columnas columnas, const Destino& destino,
                   const Ausencias& ausencias, const QString& tipoCertificado,
                   const std::optional<QString>& tipoPerceptor)
{
    Resultado resultado {true, ausencias};
    if (destino.tabla == Destino::Tabla::Impresion) {
        datosImpreso::insertar(conexion, Impresion, columnas);
        return resultado;
    }
    if (tipoPerceptor)
        columnas.append({u"TipoPerceptor"_s, *tipoPerceptor});
    columnas.append({u"TipoCertificado"_s, tipoCertificado});
    if (destino.clave)
        resultado.hallado = datosImpreso::actualizar(conexion, Historico, columnas, *destino.clave);
    else
        datosImpreso::insertar(conexion, Historico, columnas);
    return resultado;
}

bool existe(platform::db::Connection& conexion, const Destino& destino)
{
    return !destino.clave || datosImpreso::leerHistorico(conexion, Historico, *destino.clave).has_value();
}

// The certificate's own columns of the row destino names.
Columnas columnasPropias(const CertificadoB4& certificado, const Destino& destino)
{
    return destino.tabla == Destino::Tabla::Impresion ? tabla().impresion(certificado) : tabla().historico(certificado);
}

std::optional<qint32> codigo(const Row& fila, const QString& columna)
{
    return fila.isNull(columna) ? std::nullopt : std::optional<qint32>(fila.value(columna).toInt());
}

// The sums of the stored invoices the perceptor issued on the payer's projects; none without any.
std::optional<Row> sumasFacturas(platform::db::Connection& conexion, const QVariant& perceptor, const QVariant& pagador)
{
    const QList<qint32> proyectos
        = pagador.isValid() ? tablasProyecto::proyectosDeCliente(conexion, pagador.toInt()) : QList<qint32>();
    if (proyectos.isEmpty() || !perceptor.isValid())
        return std::nullopt;
    QStringList marcas;
    platform::db::Params parametros {{u":Perceptor"_s, perceptor}};
    for (qsizetype i = 0; i < proyectos.size(); ++i) {
        marcas.append(u":P"_s + QString::number(i));
        parametros.append({marcas.last(), proyectos.at(i)});
    }
    return conexion
        .query(u"SELECT SUM(IMPORTE) AS Rendimientos, SUM(IRPF) AS Retencion FROM datosB1B3B4 "
               "WHERE ARQCOD = :Perceptor AND PRYCOD IN ("_s
                   + marcas.join(u", "_s) + u')',
               parametros)
        .first();
}

} // namespace

std::optional<CertificadoB4> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    CertificadoB4 certificado = tabla().leer(*fila);
    certificado.tipoPerceptor = persona::tipoDeSiglas(fila->text(u"TipoPerceptor"_s));
    certificado.codPerceptor = codigo(*fila, u"PERCOD"_s);
    certificado.perceptor = fila->text(u"PERNOM"_s);
    certificado.codPagador = codigo(*fila, u"PAGCOD"_s);
    certificado.pagador = fila->text(u"PAGNOM"_s);
    return certificado;
}

Resultado guardarAjeno(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino)
{
    if (!existe(conexion, destino))
        return {false, {}};
    Ausencias ausencias;
    Columnas columnas;
    const Personas personas
        = copiarPersonas(conexion, columnas, ausencias, TipoPersona::Arquitecto, certificado, TipoPersona::Cliente);
    nombrarAusentes(columnas, ausencias, certificado, destino);

    // Every stored invoice the perceptor issued on a project whose client is now the payer, of
    // any year; a person no longer found is summed by the code the window holds.
    const std::optional<Row> sumas = sumasFacturas(
        conexion, personas.perceptor ? personas.perceptor->value(u"Codigo_Cli"_s) : valor(certificado.codPerceptor),
        personas.pagador ? personas.pagador->value(u"Codigo_Cli"_s) : valor(certificado.codPagador));
    const auto suma = [&sumas](const QString& columna) {
        return !sumas || sumas->isNull(columna) ? std::nullopt : Importe::redondear(sumas->value(columna).toDouble());
    };
    CertificadoB4 sumado = certificado;
    // The sums replace whatever the row held, stored texts included.
    for (const QString& columna : {u"Rendimientos"_s, u"Retencion"_s, u"ImporteIntegro"_s})
        sumado.guardados.soltar(columna);
    sumado.rendimientos = suma(u"Rendimientos"_s);
    sumado.retencion = suma(u"Retencion"_s);
    sumado.importeIntegro = sumado.rendimientos && sumado.retencion
        ? std::optional<Importe>(*sumado.rendimientos - *sumado.retencion)
        : std::nullopt;
    columnas.append(columnasPropias(sumado, destino));
    return escribir(conexion, columnas, destino, ausencias, u"A"_s, std::nullopt);
}

Resultado guardarPropio(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino)
{
    if (!existe(conexion, destino))
        return {false, {}};
    if (!certificado.tipoPerceptor)
        throw platform::Error(platform::errors::DatabaseCommand, u"El certificado no tiene tipo de perceptor"_s);
    Ausencias ausencias;
    Columnas columnas;
    copiarPersonas(conexion, columnas, ausencias, *certificado.tipoPerceptor, certificado, TipoPersona::Arquitecto);
    nombrarAusentes(columnas, ausencias, certificado, destino);
    columnas.append(columnasPropias(certificado, destino));
    return escribir(conexion, columnas, destino, ausencias, u"P"_s, persona::siglas(*certificado.tipoPerceptor));
}

} // namespace datosB4
