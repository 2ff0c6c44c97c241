#include "impresos/common/propietarioImpresos.h"

#include "base/persona.h"
#include "base/propietariosRegistros.h"
#include "impresos/common/catalogoImpresos.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace propietarioImpresos {

namespace {

// A column of a stored impreso's tables that names a person or a project by its code. The rows it
// names are those that meet condicion, written over :Siglas, the kind of the person sought ("AR",
// "AT", "CO", "CL"); the impreso is the history row whose Clave the column clave holds.
struct Mencion
{
    QString historico;
    QString tabla;
    QString clave;
    QString codigo;
    QString condicion;
    // A column of the history row that tells the kinds of impreso of a shared table apart.
    QString subtipo = {};
};

const QString SoloArquitectos = u":Siglas = 'AR'"_s;
// A certificate is the practice's own ('P') or a client's ('A'): the perceptor of a client's is an
// architect, of the practice's own the kind it stored; the payer of a client's is the client, of
// the practice's own an architect.
const QString PerceptorB4
    = u"(COALESCE(TipoCertificado, 'A') <> 'P' AND :Siglas = 'AR') OR (TipoCertificado = 'P' AND UCASE(TRIM(TipoPerceptor)) = :Siglas)"_s;
const QString PagadorB4
    = u"(COALESCE(TipoCertificado, 'A') <> 'P' AND :Siglas = 'CL') OR (TipoCertificado = 'P' AND :Siglas = 'AR')"_s;
// A coordinator of the notice carries its kind; one stored without it may be anyone's.
const QString Coordinador = u"TipoPerceptor IS NULL OR UCASE(TRIM(TipoPerceptor)) = :Siglas"_s;

const QString Comunicado = u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s;

const QList<Mencion>& personas()
{
    static const QList<Mencion> todas {
        {u"datosB1B3B4"_s, u"datosB1B3B4"_s, u"Clave"_s, u"ARQCOD"_s, SoloArquitectos},
        {u"datosB4"_s, u"datosB4"_s, u"Clave"_s, u"PERCOD"_s, PerceptorB4, u"TipoCertificado"_s},
        {u"datosB4"_s, u"datosB4"_s, u"Clave"_s, u"PAGCOD"_s, PagadorB4, u"TipoCertificado"_s},
        {u"datosCERTIFICADO"_s, u"datosCERTIFICADO"_s, u"Clave"_s, u"CodArq"_s, SoloArquitectos},
        {Comunicado, u"DirectoresObra_Impreso"_s, u"Id_Impreso"_s, u"Codigo_DirectorObra"_s, SoloArquitectos},
        {Comunicado, u"DirectoresDeEjecucion_Impreso"_s, u"Id_Impreso"_s, u"Codigo_DirectorEjec"_s,
         u":Siglas = 'AT'"_s},
        {Comunicado, u"CoordinadorSS_Impreso"_s, u"Id_Impreso"_s, u"Codigo_Coordinador"_s, Coordinador},
    };
    return todas;
}

const QList<Mencion>& proyectos()
{
    static const QList<Mencion> todas = [] {
        QList<Mencion> lista;
        for (const QString& historico :
             {u"datosA1B2"_s, u"datosA2"_s, u"datosA3"_s, u"datosA4A5"_s, u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s,
              u"datosFinObra"_s, Comunicado, u"datosB1B3B4"_s}) {
            const bool compartida = historico == u"datosA1B2"_s || historico == u"datosA4A5"_s;
            lista.append({historico, historico, u"Clave"_s, u"PRYCOD"_s, {}, compartida ? u"TIPODOC"_s : QString()});
        }
        return lista;
    }();
    return todas;
}

// The kind of a stored impreso as a user knows it.
QString clase(const QString& historico, const QString& subtipo)
{
    // A1 and B2, A4 and A5 share their tables; TIPODOC tells which the row is.
    const QString codigo = subtipo.trimmed().toUpper();
    if ((historico == u"datosA1B2"_s || historico == u"datosA4A5"_s) && !codigo.isEmpty())
        return u"Impreso "_s + codigo;
    if (historico == u"datosB4"_s)
        return subtipo.trimmed() == u"P"_s ? u"Certificado de retenciones (propio)"_s
                                           : u"Certificado de retenciones (ajeno)"_s;
    static const QList<std::pair<QString, QString>> clases {
        {u"datosA1B2"_s, u"Impreso A1/B2"_s},
        {u"datosA2"_s, u"Impreso A2"_s},
        {u"datosA3"_s, u"Impreso A3"_s},
        {u"datosA4A5"_s, u"Impreso A4/A5"_s},
        {u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s, u"Nombramiento de coordinador de Seguridad y Salud"_s},
        {u"datosFinObra"_s, u"Certificado fin de obra"_s},
        {Comunicado, u"Comunicado dirección y coordinador"_s},
        {u"datosB1B3B4"_s, u"Factura de honorarios"_s},
        {u"datosCERTIFICADO"_s, u"Certificado"_s},
    };
    for (const auto& [tabla, nombre] : clases) {
        if (tabla == historico)
            return nombre;
    }
    return historico;
}

// One line per stored impreso that a column names the code in, each impreso once.
QStringList usosEn(Connection& conexion, const QList<Mencion>& menciones, qint32 codigo, const QString& siglas)
{
    QStringList lineas;
    for (const Mencion& mencion : menciones) {
        QString sql = u"SELECT DISTINCT %1 AS Clave FROM %2 WHERE %3 = :Codigo"_s.arg(mencion.clave, mencion.tabla,
                                                                                      mencion.codigo);
        platform::db::Params parametros {{u":Codigo"_s, codigo}};
        if (!mencion.condicion.isEmpty()) {
            sql += u" AND ("_s + mencion.condicion + u')';
            parametros.append({u":Siglas"_s, siglas});
        }
        const QString subtipo = mencion.subtipo.isEmpty() ? u"NULL"_s : mencion.subtipo;
        const platform::db::Rows filas
            = conexion.query(u"SELECT Clave, %1 AS Subtipo FROM %2 WHERE Clave IN (%3) ORDER BY Clave"_s.arg(
                                 subtipo, mencion.historico, sql),
                             parametros);
        for (const platform::db::Row& fila : filas) {
            const QString linea
                = clase(mencion.historico, fila.text(u"Subtipo"_s)) + u" nº "_s + fila.value(u"Clave"_s).toString();
            if (!lineas.contains(linea))
                lineas.append(linea);
        }
    }
    return lineas;
}

QString siglas(RegistroNombrado::Tipo tipo)
{
    switch (tipo) {
    case RegistroNombrado::Tipo::Arquitecto:
        return persona::siglas(TipoPersona::Arquitecto);
    case RegistroNombrado::Tipo::Aparejador:
        return persona::siglas(TipoPersona::Aparejador);
    case RegistroNombrado::Tipo::Contratista:
        return persona::siglas(TipoPersona::Contratista);
    case RegistroNombrado::Tipo::Cliente:
        return persona::siglas(TipoPersona::Cliente);
    case RegistroNombrado::Tipo::Representante:
    case RegistroNombrado::Tipo::Proyecto:
        break;
    }
    return {};
}

QStringList usos(Connection& conexion, const RegistroNombrado& registro)
{
    if (registro.tipo == RegistroNombrado::Tipo::Proyecto)
        return usosEn(conexion, proyectos(), registro.codigo, {});
    // The impresos copy a representative's data but never name one by its code.
    if (registro.tipo == RegistroNombrado::Tipo::Representante)
        return {};
    return usosEn(conexion, personas(), registro.codigo, siglas(registro.tipo));
}

// A stored impreso of the history table goes with the rows of the tables it owns.
bool borrar(Connection& conexion, const catalogoImpresos::Impreso& impreso, qint32 clave)
{
    const platform::db::Params porClave {{u":Clave"_s, clave}};
    if (conexion.execute(u"DELETE FROM %1 WHERE Clave = :Clave"_s.arg(impreso.tablaHistorico), porClave) == 0)
        return false;
    for (const QString& tabla : impreso.tablasPropias)
        conexion.execute(u"DELETE FROM %1 WHERE %2 = :Clave"_s.arg(tabla, impreso.claveTablasPropias), porClave);
    return true;
}

} // namespace

void registrar()
{
    for (const catalogoImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        for (const catalogoImpresos::Impresion& impresion : impreso.impresiones) {
            // Nothing names a stored impreso; the code alone names its history row, whatever its kind.
            propietariosListas::registrar(impresion.lista.tipoLista,
                                          {[](Connection&, qint32) { return QStringList(); },
                                           [&impreso](Connection& conexion, qint32 clave) {
                                               return borrar(conexion, impreso, clave);
                                           }});
        }
    }
    registrosNombrados::registrar(u"impresos"_s, &usos);
}

} // namespace propietarioImpresos
