#include "impresos/fees/datosB4.h"

#include "impresos/common/datosImpreso.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/maskeddateedit.h"
#include "shell/formatoNumeros.h"

using namespace Qt::StringLiterals;
using datosImpreso::Columnas;
using datosImpreso::recortar;
using platform::db::Row;
using platform::db::Rows;

namespace datosB4 {

namespace {

const QString Historico = u"datosB4"_s;
const QString Impresion = u"B4"_s;

std::optional<Row> primera(const Rows& filas)
{
    return filas.isEmpty() ? std::nullopt : std::optional<Row>(filas.first());
}

std::optional<Row> arquitecto(platform::db::Connection& conexion, const QString& codigo, const QString& categoria)
{
    return primera(conexion.query(u"SELECT * FROM OTROS WHERE Codigo_Cli = :Codigo AND UCASE(Categoria) = :Categoria"_s,
                                  {{u":Codigo"_s, datosImpreso::aEntero32(codigo)}, {u":Categoria"_s, categoria}}));
}

std::optional<Row> cliente(platform::db::Connection& conexion, const QString& codigo)
{
    return primera(conexion.query(u"SELECT * FROM CLIENTES WHERE Codigo_Cli = :Codigo"_s,
                                  {{u":Codigo"_s, datosImpreso::aEntero32(codigo)}}));
}

// The eight columns of a person under the prefix "PER" or "PAG", copied as the source holds them.
void persona(Columnas& columnas, const QString& prefijo, const Row& fila)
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

void agencia(platform::db::Connection& conexion, Columnas& columnas, Ausencias& ausencias)
{
    if (const std::optional<Row> config = primera(conexion.query(u"SELECT AgenciaTributaria FROM Config"_s)))
        columnas.append({u"AgenciaTributaria"_s, config->value(u"AgenciaTributaria"_s)});
    else
        ausencias.agenciaTributaria = true;
}

void datosPropios(Columnas& columnas, const CertificadoB4& certificado)
{
    columnas.append({u"Ejercicio"_s, recortar(certificado.ejercicio)});
    columnas.append({u"FechaPresentacion"_s,
                     certificado.fechaPresentacion == platform::ui::MaskedDateEdit::Blank
                         ? QVariant()
                         : QVariant(certificado.fechaPresentacion)});
    columnas.append({u"NumJustificante"_s, recortar(certificado.numJustificante)});
}

QVariant importe(const std::optional<double>& valor)
{
    return valor ? QVariant(formatoNumeros::formatear(*valor, 2)) : QVariant();
}

// A typed amount: Null when blank, else its number as "#,##0.00".
QVariant importeTecleado(const QString& texto)
{
    if (recortar(texto).isEmpty())
        return {};
    const std::optional<double> valor = formatoNumeros::leer(texto);
    if (!valor)
        throw platform::Error(platform::errors::TypeMismatch, u"Importe no numérico: "_s + texto);
    return importe(valor);
}

Resultado escribir(platform::db::Connection& conexion, Columnas columnas, const Destino& destino,
                   const Ausencias& ausencias, const QString& tipoCertificado, const QVariant& tipoPerceptor)
{
    Resultado resultado {true, ausencias};
    if (destino.tabla == Destino::Tabla::Impresion) {
        datosImpreso::insertar(conexion, Impresion, columnas);
        return resultado;
    }
    columnas.append({u"TipoPerceptor"_s, tipoPerceptor});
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

} // namespace

std::optional<CertificadoGuardado> leer(platform::db::Connection& conexion, qint32 clave)
{
    const std::optional<Row> fila = datosImpreso::leerHistorico(conexion, Historico, clave);
    if (!fila)
        return std::nullopt;
    return CertificadoGuardado {fila->text(u"PERCOD"_s),
                                fila->text(u"PERNOM"_s),
                                fila->text(u"TipoPerceptor"_s),
                                fila->text(u"PAGCOD"_s),
                                fila->text(u"PAGNOM"_s),
                                fila->text(u"Ejercicio"_s),
                                fila->text(u"FechaPresentacion"_s),
                                fila->text(u"NumJustificante"_s),
                                fila->text(u"Rendimientos"_s),
                                fila->text(u"Retencion"_s),
                                fila->text(u"ImporteIntegro"_s),
                                fila->text(u"LUGAR"_s),
                                fila->text(u"FECHA"_s)};
}

Resultado guardarAjeno(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino)
{
    if (!existe(conexion, destino))
        return {false, {}};
    Ausencias ausencias;
    Columnas columnas;
    datosPropios(columnas, certificado);
    const std::optional<Row> perceptor = arquitecto(conexion, certificado.codPerceptor, u"ARQUITECTO"_s);
    if (perceptor)
        persona(columnas, u"PER"_s, *perceptor);
    else
        ausencias.perceptor = true;
    const std::optional<Row> pagador = cliente(conexion, certificado.codPagador);
    if (pagador)
        persona(columnas, u"PAG"_s, *pagador);
    else
        ausencias.pagador = true;
    agencia(conexion, columnas, ausencias);
    columnas.append({u"LUGAR"_s, recortar(certificado.lugar)});
    columnas.append({u"FECHA"_s, recortar(certificado.fecha)});

    // Every stored invoice the perceptor issued on a project whose client is now the payer, of
    // any year; a person no longer found is summed by the code the window holds.
    const Row sumas
        = conexion
              .query(u"SELECT SUM(d.IMPORTE) AS Rendimientos, SUM(d.IRPF) AS Retencion "
                     "FROM datosB1B3B4 d, Proyectos_A p "
                     "WHERE d.PRYCOD = p.PryCod AND d.ARQCOD = :Perceptor AND p.Codigo_Cliente = :Pagador"_s,
                     {{u":Perceptor"_s,
                       perceptor ? perceptor->value(u"Codigo_Cli"_s)
                                 : QVariant(datosImpreso::aEntero32(certificado.codPerceptor))},
                      {u":Pagador"_s,
                       pagador ? pagador->value(u"Codigo_Cli"_s)
                               : QVariant(datosImpreso::aEntero32(certificado.codPagador))}})
              .first();
    const auto suma = [&sumas](const QString& columna) {
        return sumas.isNull(columna) ? std::nullopt : std::optional<double>(sumas.value(columna).toDouble());
    };
    const std::optional<double> rendimientos = suma(u"Rendimientos"_s);
    const std::optional<double> retencion = suma(u"Retencion"_s);
    columnas.append({u"Rendimientos"_s, importe(rendimientos)});
    columnas.append({u"Retencion"_s, importe(retencion)});
    columnas.append(
        {u"ImporteIntegro"_s,
         importe(rendimientos && retencion ? std::optional<double>(*rendimientos - *retencion) : std::nullopt)});
    return escribir(conexion, columnas, destino, ausencias, u"A"_s, QVariant());
}

Resultado guardarPropio(platform::db::Connection& conexion, const CertificadoB4& certificado, const Destino& destino)
{
    if (!existe(conexion, destino))
        return {false, {}};
    const QString tipo = certificado.tipoPerceptor.toUpper();
    static const QHash<QString, QString> categorias {
        {u"AR"_s, u"ARQUITECTO"_s}, {u"AT"_s, u"ARQUITECTO TECNICO"_s}, {u"CO"_s, u"CONSTRUCTOR"_s}};
    if (tipo != u"CL"_s && !categorias.contains(tipo))
        throw platform::Error(platform::errors::DatabaseCommand,
                              u"Tipo de perceptor no válido: '"_s + certificado.tipoPerceptor + u'\'');

    Ausencias ausencias;
    Columnas columnas;
    const std::optional<Row> perceptor = tipo == u"CL"_s
        ? cliente(conexion, certificado.codPerceptor)
        : arquitecto(conexion, certificado.codPerceptor, categorias.value(tipo));
    if (perceptor)
        persona(columnas, u"PER"_s, *perceptor);
    else
        ausencias.perceptor = true;
    if (const std::optional<Row> pagador = arquitecto(conexion, certificado.codPagador, u"ARQUITECTO"_s))
        persona(columnas, u"PAG"_s, *pagador);
    else
        ausencias.pagador = true;
    agencia(conexion, columnas, ausencias);
    datosPropios(columnas, certificado);
    columnas.append({u"Rendimientos"_s, importeTecleado(certificado.rendimientos)});
    columnas.append({u"Retencion"_s, importeTecleado(certificado.retencion)});
    columnas.append({u"ImporteIntegro"_s, importeTecleado(certificado.importeIntegro)});
    columnas.append({u"LUGAR"_s, recortar(certificado.lugar)});
    columnas.append({u"FECHA"_s, recortar(certificado.fecha)});
    return escribir(conexion, columnas, destino, ausencias, u"P"_s, certificado.tipoPerceptor);
}

} // namespace datosB4
