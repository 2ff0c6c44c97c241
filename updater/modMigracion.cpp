#include "updater/modMigracion.h"

#include "platform/core/error.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
#include "platform/db/statements.h"
#include "updater/modEsquema.h"

#include <QStringList>

using platform::db::ExclusiveAccess;
using platform::db::Params;

namespace modMigracion {

namespace {

enum class Clase { AmpliarColumna, CrearTabla, AnadirColumna, Sentencia, InsertarCoste };

// One statement of the migration and the step of the run that sends it.
struct Instruccion
{
    int linea = 0;
    Clase clase = Clase::Sentencia;
    QString tabla;
    QString columna;
    int ancho = 0;
    // Column type of an added column, or the column definitions of a created table.
    QString definicion;
    QString despuesDe;
    QString sql;
    Params parametros;
};

// Statements that the window's progress label announces with one text (none: the text stays).
struct Grupo
{
    QString progreso;
    QList<Instruccion> instrucciones;
};

Instruccion ampliar(int linea, const QString& tabla, const QString& columna, int ancho)
{
    return {linea, Clase::AmpliarColumna, tabla, columna, ancho, {}, {}, {}, {}};
}

Instruccion crear(int linea, const QString& tabla, const QString& columnas)
{
    return {linea, Clase::CrearTabla, tabla, {}, 0, columnas, {}, {}, {}};
}

Instruccion anadir(int linea, const QString& tabla, const QString& columna, const QString& tipo,
                   const QString& despuesDe)
{
    return {linea, Clase::AnadirColumna, tabla, columna, 0, tipo, despuesDe, {}, {}};
}

Instruccion sentencia(int linea, const QString& sql, const Params& parametros = {})
{
    return {linea, Clase::Sentencia, {}, {}, 0, {}, {}, sql, parametros};
}

// UPDATE Costes SET column = value, ... WHERE CODIGO = code; the column names are this file's own.
Instruccion actualizarCoste(int linea, const QString& codigo, const Params& valores)
{
    const platform::db::GeneratedStatement actualizacion = platform::db::updateStatement(
        QStringLiteral("Costes"), valores, QStringLiteral("CODIGO = :CODIGO"), {{QStringLiteral(":CODIGO"), codigo}});
    return sentencia(linea, actualizacion.sql, actualizacion.params);
}

Instruccion borrarCoste(int linea, const QString& codigo)
{
    return sentencia(linea, QStringLiteral("DELETE FROM Costes WHERE CODIGO = :CODIGO"),
                     {{QStringLiteral(":CODIGO"), codigo}});
}

Instruccion insertarCoste(int linea, const QString& codigo, const QString& tipo, const QString& descripcion, double ct,
                          double cc)
{
    return {linea,
            Clase::InsertarCoste,
            {},
            {},
            0,
            {},
            {},
            QStringLiteral("INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) "
                           "VALUES (:CODIGO, :TIPO, :DESCRIPCION, :CT, :CC)"),
            {{QStringLiteral(":CODIGO"), codigo},
             {QStringLiteral(":TIPO"), tipo},
             {QStringLiteral(":DESCRIPCION"), descripcion},
             {QStringLiteral(":CT"), ct},
             {QStringLiteral(":CC"), cc}}};
}

Params valor(const QString& columna, const QVariant& v)
{
    return {{columna, v}};
}

Params valores(const QString& columna1, const QVariant& v1, const QString& columna2, const QVariant& v2)
{
    return {{columna1, v1}, {columna2, v2}};
}

QList<Grupo> grupos()
{
    const QString cambiandoTamano = QStringLiteral("Cambiando tamaño de campos en la BD del programa...");
    const QString descripcion = QStringLiteral("DESCRIPCION");
    const QString cc = QStringLiteral("CC");
    const QString ct = QStringLiteral("CT");

    // The run announces the first group itself, before it knows whether the database needs migrating.
    Grupo participaciones {{},
                           {ampliar(240, QStringLiteral("Arquitectos_Proyecto"), QStringLiteral("PorPar_Arq"), 10)}};
    int linea = 250;
    for (const QString& tabla :
         {QStringLiteral("A1B2"), QStringLiteral("A4"), QStringLiteral("COORDINADOR_SEGURIDAD_Y_SALUD")}) {
        const int arquitectos = tabla == u"A1B2" ? 4 : 3;
        for (int n = 1; n <= arquitectos; ++n, linea += 10)
            participaciones.instrucciones.append(ampliar(linea, tabla, QStringLiteral("ARQ%1PAR").arg(n), 10));
    }

    const Grupo aparejadores {cambiandoTamano,
                              {ampliar(380, QStringLiteral("FinObra"), QStringLiteral("APANOM"), 255),
                               ampliar(390, QStringLiteral("FinObra"), QStringLiteral("APACOL"), 255),
                               ampliar(400, QStringLiteral("Proyectos_A"), QStringLiteral("APANOM"), 255),
                               ampliar(410, QStringLiteral("Proyectos_A"), QStringLiteral("APACOL"), 255)}};

    // The link tables as a new database has them: an Id that keeps the order in which they were saved.
    const Grupo tablaAparejadores {QStringLiteral("Creando tabla Aparejadores_Proyecto..."),
                                   {crear(450, QStringLiteral("Aparejadores_Proyecto"),
                                          QStringLiteral("Id INTEGER PRIMARY KEY AUTOINCREMENT, PryCod INTEGER, "
                                                         "Codigo_Apa INTEGER"))}};
    const Grupo tablaConstructores {QStringLiteral("Creando tabla Constructores_Proyecto..."),
                                    {crear(480, QStringLiteral("Constructores_Proyecto"),
                                           QStringLiteral("Id INTEGER PRIMARY KEY AUTOINCREMENT, PryCod INTEGER, "
                                                          "Codigo_Cons INTEGER"))}};

    const Grupo modulo {
        QStringLiteral("Actulizando el valor del Módulo M..."),
        {sentencia(510, QStringLiteral("UPDATE Config SET Modulo = :Modulo"), {{QStringLiteral(":Modulo"), 485}})}};

    const QString fechaLicencia = QStringLiteral("FECHALICENCIA");
    const QString climun = QStringLiteral("CLIMUN");
    const QString clipro = QStringLiteral("CLIPRO");
    const QString anchoFecha = QStringLiteral("VARCHAR(30)");
    const QString anchoMunicipio = QStringLiteral("VARCHAR(50)");
    const QString anchoProvincia = QStringLiteral("VARCHAR(25)");
    const QString prydom = QStringLiteral("PRYDOM");
    Grupo camposNuevos {QStringLiteral("Añadiendo nuevos campos en las tablas..."),
                        {anadir(540, QStringLiteral("datosFinObra"), fechaLicencia, anchoFecha, QStringLiteral("FFIN")),
                         anadir(550, QStringLiteral("FinObra"), fechaLicencia, anchoFecha, QStringLiteral("FFIN"))}};
    linea = 560;
    for (const QString& tabla : {QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A5")}) {
        camposNuevos.instrucciones.append(anadir(linea, tabla, climun, anchoMunicipio, prydom));
        camposNuevos.instrucciones.append(anadir(linea + 10, tabla, clipro, anchoProvincia, climun));
        linea += 20;
    }
    camposNuevos.instrucciones.append(
        anadir(linea, QStringLiteral("FinObra"), clipro, anchoProvincia, QStringLiteral("PRYMUN")));

    Grupo titulos {cambiandoTamano, {}};
    linea = 680;
    for (const QString& tabla :
         {QStringLiteral("A1B2"), QStringLiteral("datosA1B2"), QStringLiteral("A2"), QStringLiteral("datosA2"),
          QStringLiteral("A3"), QStringLiteral("datosA3"), QStringLiteral("A4"), QStringLiteral("datosA4A5"),
          QStringLiteral("A5"), QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR"),
          QStringLiteral("datosCOMUNICADO_DIRECCION_Y_COORDINADOR"), QStringLiteral("COORDINADOR_SEGURIDAD_Y_SALUD"),
          QStringLiteral("datosCOORDINADOR_SEGURIDAD_Y_SALUD"), QStringLiteral("FinObra"),
          QStringLiteral("datosFinObra"), QStringLiteral("datosB1B3B4")}) {
        titulos.instrucciones.append(ampliar(linea, tabla, QStringLiteral("PRYNOM"), 100));
        linea += 10;
    }

    const QString navesAlmacenes = QStringLiteral("NAVES ALMACENES");
    const Grupo costes {
        {},
        {
            actualizarCoste(860, QStringLiteral("2.4"),
                            valores(descripcion, QStringLiteral("Contenedores (instalaciones básicas)"), cc, 0.9)),
            actualizarCoste(880, QStringLiteral("3.1.1"), valores(ct, 0.8, cc, 0.3)),
            actualizarCoste(900, QStringLiteral("3.1.2"), valores(ct, 0.8, cc, 0.4)),
            actualizarCoste(920, QStringLiteral("3.2"), valores(ct, 0.8, cc, 0.5)),
            actualizarCoste(940, QStringLiteral("3.3"), valores(ct, 0.8, cc, 1.5)),
            actualizarCoste(960, QStringLiteral("3.4"), valores(ct, 0.8, cc, 1.1)),
            insertarCoste(980, QStringLiteral("3.5"), navesAlmacenes,
                          QStringLiteral("Naves con instalaciones complejas"), 0.8, 0.9),
            insertarCoste(1000, QStringLiteral("3.6"), navesAlmacenes,
                          QStringLiteral("Edificios industriales de varias plantas"), 0.8, 1.1),
            actualizarCoste(1020, QStringLiteral("4.5"),
                            valor(descripcion, QStringLiteral("Bajo cubierta no vidriera (Vivienda Colectiva)"))),
            actualizarCoste(
                1040, QStringLiteral("4.10"),
                valor(descripcion, QStringLiteral("Bajo cubierta no vividera (Viv. unif. Aislada/Pareada)"))),
            actualizarCoste(
                1060, QStringLiteral("4.15"),
                valor(descripcion, QStringLiteral("Bajo cubierta no vividera (Viv. unif. Entre medianeras)"))),
            sentencia(1080,
                      QStringLiteral("UPDATE Costes SET CT = :CT WHERE CODIGO IN (:C1, :C2, :C3, :C4, :C5, :C6, :C7)"),
                      {{QStringLiteral(":CT"), 0.15},
                       {QStringLiteral(":C1"), QStringLiteral("5.1")},
                       {QStringLiteral(":C2"), QStringLiteral("5.2.1")},
                       {QStringLiteral(":C3"), QStringLiteral("5.2.2")},
                       {QStringLiteral(":C4"), QStringLiteral("5.2.3")},
                       {QStringLiteral(":C5"), QStringLiteral("5.2.4")},
                       {QStringLiteral(":C6"), QStringLiteral("5.2.5")},
                       {QStringLiteral(":C7"), QStringLiteral("5.2.6")}}),
            actualizarCoste(1100, QStringLiteral("8.2"),
                            valor(descripcion, QStringLiteral("Clubs, salas de fiestas y discotecas en medio urbano"))),
            actualizarCoste(1120, QStringLiteral("8.8"), valor(descripcion, QStringLiteral("Teatros de una planta"))),
            actualizarCoste(1140, QStringLiteral("9.3"),
                            valores(descripcion, QStringLiteral("Edificios religiosos residenciales"), cc, 1.5)),
            borrarCoste(1160, QStringLiteral("9.4")),
            borrarCoste(1180, QStringLiteral("9.5")),
            actualizarCoste(
                1200, QStringLiteral("10.1"),
                valor(descripcion,
                      QStringLiteral("Jardines de infancia, guarderías y centros de educación preescolar"))),
            actualizarCoste(
                1220, QStringLiteral("10.2"),
                valores(descripcion, QStringLiteral("Centros de Educación Primaria y Secundaria"), cc, 1.5)),
            actualizarCoste(1240, QStringLiteral("10.4"),
                            valores(descripcion, QStringLiteral("Centros de Formación Profesional"), cc, 1.85)),
            actualizarCoste(1260, QStringLiteral("10.5"),
                            valores(descripcion, QStringLiteral("Centros de Educación, Artes y Oficios"), cc, 1.6)),
            actualizarCoste(1280, QStringLiteral("10.7"),
                            valores(descripcion, QStringLiteral("Escuelas de Grado Medio"), cc, 2.25)),
            actualizarCoste(1300, QStringLiteral("10.8"),
                            valores(descripcion, QStringLiteral("Escuelas universitarias y técnicas"), cc, 2.75)),
            actualizarCoste(1320, QStringLiteral("10.9"),
                            valores(descripcion, QStringLiteral("Colegios mayores"), cc, 1.8)),
            actualizarCoste(1340, QStringLiteral("10.10"),
                            valores(descripcion,
                                    QStringLiteral("Centros de investigación y Bibliotecas de gran importancia"), cc,
                                    3.0)),
            actualizarCoste(
                1360, QStringLiteral("10.11"),
                valores(descripcion, QStringLiteral("Museos y edificaciones docentes singulares"), cc, 3.0)),
            borrarCoste(1380, QStringLiteral("10.12")),
            borrarCoste(1400, QStringLiteral("10.13")),
            borrarCoste(1420, QStringLiteral("10.14")),
        }};

    return {participaciones, aparejadores, tablaAparejadores, tablaConstructores,
            modulo,          camposNuevos, titulos,           costes};
}

bool existeCoste(ExclusiveAccess& bd, const QVariant& codigo)
{
    return !bd.query(QStringLiteral("SELECT CODIGO FROM Costes WHERE CODIGO = :CODIGO"),
                     {{QStringLiteral(":CODIGO"), codigo}})
                .isEmpty();
}

bool cambiaElEsquema(const Instruccion& instruccion)
{
    return instruccion.clase == Clase::AmpliarColumna || instruccion.clase == Clase::CrearTabla
        || instruccion.clase == Clase::AnadirColumna;
}

// True while the database still has the form this change of the schema replaces (or lacks the table or
// column it works on, which no 2008 database does).
bool tieneLaFormaAnterior(ExclusiveAccess& bd, const Instruccion& instruccion)
{
    switch (instruccion.clase) {
    case Clase::AmpliarColumna: {
        const auto tipo = modEsquema::tipoColumna(bd, instruccion.tabla, instruccion.columna);
        if (!tipo)
            return true;
        const auto ancho = modEsquema::anchoDeclarado(*tipo);
        return ancho && *ancho < instruccion.ancho;
    }
    case Clase::CrearTabla:
        return !modEsquema::existeTabla(bd, instruccion.tabla);
    case Clase::AnadirColumna:
        return !modEsquema::tipoColumna(bd, instruccion.tabla, instruccion.columna);
    case Clase::Sentencia:
    case Clase::InsertarCoste:
        break;
    }
    return false;
}

// A database of the 2005 version: some change of the schema still finds the form it replaces. The
// changes to the data (module M, the reference costs) belong to that form alone, since a database
// with the 2008 schema holds the practice's own values, whatever version number it records (a copy
// rebuilt from an SQL dump records none).
bool esDeLaVersionAnterior(ExclusiveAccess& bd, const QList<Grupo>& grupos)
{
    for (const Grupo& grupo : grupos) {
        for (const Instruccion& instruccion : grupo.instrucciones) {
            if (cambiaElEsquema(instruccion) && tieneLaFormaAnterior(bd, instruccion))
                return true;
        }
    }
    return false;
}

void aplicar(ExclusiveAccess& bd, const Instruccion& instruccion)
{
    switch (instruccion.clase) {
    case Clase::AmpliarColumna:
        modEsquema::ampliarColumna(bd, instruccion.tabla, instruccion.columna, instruccion.ancho);
        return;
    case Clase::CrearTabla:
        modEsquema::crearTabla(bd, instruccion.tabla, instruccion.definicion);
        return;
    case Clase::AnadirColumna:
        modEsquema::anadirColumna(bd, instruccion.tabla, instruccion.columna, instruccion.definicion,
                                  instruccion.despuesDe);
        return;
    case Clase::InsertarCoste:
        // A code the practice holds already keeps the practice's values.
        if (existeCoste(bd, instruccion.parametros.first().second))
            return;
        break;
    case Clase::Sentencia:
        break;
    }
    bd.execute(instruccion.sql, instruccion.parametros);
}

} // namespace

bool esDelEntorno(const platform::Error& error)
{
    switch (error.number()) {
    case platform::errors::DatabaseFull:
    case platform::errors::DatabaseReadOnly:
    case platform::errors::DatabaseFolderReadOnly:
    case platform::errors::DatabaseBusy:
    case platform::errors::DatabaseMissing:
    case platform::errors::DatabaseDamaged:
    case platform::errors::PermissionDenied:
        return true;
    default:
        return false;
    }
}

void exigirBaseCerrada(const QString& baseDatos)
{
    const QList<platform::db::PresentProgram> abiertos = platform::db::programsPresent(baseDatos);
    if (abiertos.isEmpty())
        return;
    QStringList equipos;
    for (const platform::db::PresentProgram& abierto : abiertos)
        equipos.append(platform::db::describedForUser(abierto));
    // A mark that names no workstation may be one left behind: the box says which file to remove.
    const QString marcas
        = platform::db::adviceForUnjudged(abiertos, QStringLiteral("vuelva a ejecutar la actualización"));
    throw BaseAbierta {QStringLiteral("El programa está abierto en otros equipos que usan esta base de datos: %1. "
                                      "No se ha modificado nada.\nCierre el programa en esos equipos y vuelva a "
                                      "ejecutar la actualización.")
                           .arg(equipos.join(QStringLiteral(", ")))
                       + (marcas.isEmpty() ? QString() : u'\n' + marcas)};
}

int versionDe(ExclusiveAccess& bd)
{
    const auto filas = bd.query(QStringLiteral("PRAGMA user_version"));
    return filas.isEmpty() ? 0 : filas.first().value(0).toInt();
}

QList<Fallo> migrar(ExclusiveAccess& bd, const MostrarProgreso& progreso)
{
    QList<Fallo> fallos;
    const auto todos = grupos();
    // The steps that succeed are kept whatever becomes of the others, but on disk the whole
    // migration is written at once: a power cut half-way leaves the database as it was.
    bd.inSavepoint([&] {
        const bool anterior = esDeLaVersionAnterior(bd, todos);
        for (const Grupo& grupo : todos) {
            if (!grupo.progreso.isEmpty())
                progreso(grupo.progreso);
            for (const Instruccion& instruccion : grupo.instrucciones) {
                if (!anterior && !cambiaElEsquema(instruccion))
                    continue;
                try {
                    bd.inSavepoint([&] { aplicar(bd, instruccion); });
                } catch (const platform::Error& error) {
                    if (esDelEntorno(error))
                        throw;
                    fallos.append({instruccion.linea, error.description()});
                }
            }
        }
    });
    return fallos;
}

void registrarVersion(ExclusiveAccess& bd)
{
    // Written only when it changes, so that a database migrated already keeps every byte.
    if (versionDe(bd) == versionEsquema)
        return;
    bd.execute(QStringLiteral("PRAGMA user_version = %1").arg(versionEsquema));
}

} // namespace modMigracion
