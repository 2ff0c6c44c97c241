#include "projects/propietarioProyectos.h"

#include "people/copiasEnProyectos.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace propietarioProyectos {

namespace {

// The conditions on a project row that name a person of a kind by :C1, :C2… (one parameter for
// each use, all bound to the code).
QStringList condiciones(RegistroNombrado::Tipo tipo)
{
    switch (tipo) {
    case RegistroNombrado::Tipo::Arquitecto:
        // Its architects, authors, the coordinator and the practice's own company.
        return {u"PryCod IN (SELECT PryCod FROM Arquitectos_Proyecto WHERE Codigo_Arq = :C1)"_s,
                u"PryCod IN (SELECT PryCod FROM Autores_Proyecto WHERE Codigo_Arq = :C2)"_s,
                u"Codigo_SeguridadSalud = :C3"_s, u"ARQREG = :C4"_s};
    case RegistroNombrado::Tipo::Aparejador:
        return {u"PryCod IN (SELECT PryCod FROM Aparejadores_Proyecto WHERE Codigo_Apa = :C1)"_s};
    case RegistroNombrado::Tipo::Contratista:
        return {u"PryCod IN (SELECT PryCod FROM Constructores_Proyecto WHERE Codigo_Cons = :C1)"_s,
                u"Codigo_Constructor = :C2"_s};
    case RegistroNombrado::Tipo::Cliente:
        return {u"Codigo_Cliente = :C1"_s};
    case RegistroNombrado::Tipo::Representante:
        return {u"Codigo_Representante = :C1"_s};
    case RegistroNombrado::Tipo::Proyecto:
        break;
    }
    return {};
}

void copiarNumeroArquitecto(Connection& conexion, qint32 codigo, const QString& numero)
{
    conexion.execute(u"UPDATE Arquitectos_Proyecto SET NumCol = :NumCol WHERE Codigo_Arq = :Codigo"_s,
                     {{u":NumCol"_s, numero}, {u":Codigo"_s, codigo}});
}

void copiarNombreContratista(Connection& conexion, qint32 codigo, const QString& nombreMostrado)
{
    conexion.execute(u"UPDATE Proyectos_A SET CONNOM = :CONNOM WHERE Codigo_Constructor = :Codigo"_s,
                     {{u":CONNOM"_s, nombreMostrado}, {u":Codigo"_s, codigo}});
}

void copiarCliente(Connection& conexion, qint32 codigo, const datosProfesionales::DatosPersona& cliente,
                   const std::optional<datosClientes::Representante>& representante)
{
    const QString proyectos = u"Proyectos_A"_s;
    datosProfesionales::actualizarDonde(conexion, proyectos, datosProfesionales::copiaEnImpreso(u"CLI"_s, cliente),
                                        u"Codigo_Cliente = :Codigo"_s, {{u":Codigo"_s, codigo}});
    if (!representante)
        return;
    // Every project of this representative follows, whichever client it names.
    datosProfesionales::actualizarDonde(conexion, proyectos,
                                        datosProfesionales::copiaEnImpreso(u"REP"_s, representante->datos),
                                        u"Codigo_Representante = :Codigo"_s, {{u":Codigo"_s, representante->codigo}});
}

} // namespace

QStringList proyectosQueNombran(Connection& conexion, const RegistroNombrado& registro)
{
    const QStringList donde = condiciones(registro.tipo);
    if (donde.isEmpty())
        return {};
    platform::db::Params parametros;
    for (qsizetype i = 1; i <= donde.size(); ++i)
        parametros.append({u":C"_s + QString::number(i), registro.codigo});
    QStringList lineas;
    for (const platform::db::Row& fila : conexion.query(u"SELECT EXPNUM, Trabajo FROM Proyectos_A WHERE "_s
                                                            + donde.join(u" OR "_s) + u" ORDER BY EXPNUM, PryCod"_s,
                                                        parametros))
        lineas.append(u"Proyecto %1: %2"_s.arg(fila.text(u"EXPNUM"_s).trimmed(), fila.text(u"Trabajo"_s).trimmed()));
    return lineas;
}

bool existe(Connection& conexion, qint32 codigo)
{
    return !conexion.query(u"SELECT PryCod FROM Proyectos_A WHERE PryCod = :PryCod"_s, {{u":PryCod"_s, codigo}})
                .isEmpty();
}

bool eliminar(Connection& conexion, qint32 codigo)
{
    const platform::db::Params porCodigo {{u":PryCod"_s, codigo}};
    if (conexion.execute(u"DELETE FROM Proyectos_A WHERE PryCod = :PryCod"_s, porCodigo) == 0)
        return false;
    for (const QString& enlaces :
         {u"Arquitectos_Proyecto"_s, u"Autores_Proyecto"_s, u"Aparejadores_Proyecto"_s, u"Constructores_Proyecto"_s})
        conexion.execute(u"DELETE FROM %1 WHERE PryCod = :PryCod"_s.arg(enlaces), porCodigo);
    return true;
}

void registrar()
{
    propietariosListas::registrar(
        TipoLista::Proyectos,
        {[](const propietariosListas::TextoDeFila& texto) {
             return u"¿Está seguro de eliminar el proyecto con expediente número "_s + texto(u"EXPNUM"_s) + u'?';
         },
         [](Connection& conexion, qint32 codigo) {
             return registrosNombrados::usos(conexion, {RegistroNombrado::Tipo::Proyecto, codigo});
         },
         &eliminar});
    registrosNombrados::registrar(u"proyectos"_s, &proyectosQueNombran);
    registrosNombrados::registrarExistencia(
        RegistroNombrado::Tipo::Proyecto,
        [](Connection& conexion, const RegistroNombrado& registro) { return existe(conexion, registro.codigo); });
    copiasEnProyectos::registrar({&copiarNumeroArquitecto, &copiarNombreContratista, &copiarCliente});
}

} // namespace propietarioProyectos
