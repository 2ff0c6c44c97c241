/*
 * Builds the list of steps for version 1 as plain data; nothing here touches a database. Small
 * helpers make the steps for the Costes table, and version1 arranges them, with the schema steps,
 * into groups in the order in which they are to run. Each step carries a number, linea, which
 * comes back in a Fallo if that step fails, so the numbers have to stay distinct. Two kinds of
 * group exist: those with a progress text, announced as they start, and those with an empty one,
 * which run unannounced.
 */
#include "platform/db/statements.h"
#include "updater/modEscalera.h"

using platform::db::Params;

// The steps of version 1: the database of the 2005 version brought to the schema and reference data
// of the 2008 version. Its changes to the data (module M, the reference costs) run only for a
// database below version 1, which is the 2005 one alone.
namespace modEscalera {

namespace {

Paso actualizarCoste(int linea, const QString& codigo, const Params& valores)
{
    const platform::db::GeneratedStatement actualizacion = platform::db::updateStatement(
        QStringLiteral("Costes"), valores, QStringLiteral("CODIGO = :CODIGO"), {{QStringLiteral(":CODIGO"), codigo}});
    return sentencia(linea, actualizacion.sql, actualizacion.params);
}

// Deleting a code that is already gone affects no row and raises no error, so the step passes
// silently.
Paso borrarCoste(int linea, const QString& codigo)
{
    return sentencia(linea, QStringLiteral("DELETE FROM Costes WHERE CODIGO = :CODIGO"),
                     {{QStringLiteral(":CODIGO"), codigo}});
}

// Unlike the other two helpers it does not go through sentencia: the class InsertarCoste makes
// aplicar look for the code first and leave an existing row alone. A plain statement would try the
// INSERT regardless.
Paso insertarCoste(int linea, const QString& codigo, const QString& tipo, const QString& descripcion, double ct,
                   double cc)
{
    // The values go by position, so a field added in the middle of Paso would shift them. The
    // empty ones and the 0 fill fields that aplicar does not read for this class. In the parameter
    // list :CODIGO has to stay first, because aplicar takes the code to look up from there.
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

// For two columns of one row in a single UPDATE, so that both change or neither does; valor is the
// form for one column.
Params valores(const QString& columna1, const QVariant& v1, const QString& columna2, const QVariant& v2)
{
    return {{columna1, v1}, {columna2, v2}};
}

} // namespace

// Builds the whole version afresh on each call. The order inside the groups matters where one step
// relies on a column that an earlier one adds.
Version version1()
{
    // Shared by two groups, aparejadores and titulos, so the user sees this text again after the
    // new columns have been added.
    const QString cambiandoTamano = QStringLiteral("Cambiando tamaño de campos en la BD del programa...");
    const QString descripcion = QStringLiteral("DESCRIPCION");
    const QString cc = QStringLiteral("CC");
    const QString ct = QStringLiteral("CT");

    // The run announces the first group itself, before it knows whether the database needs migrating.
    Grupo participaciones {{},
                           {ampliar(240, QStringLiteral("Arquitectos_Proyecto"), QStringLiteral("PorPar_Arq"), 10)}};
    // Continues from the 240 of the step above and is advanced by the inner loop, across tables:
    // A1B2 takes 250 to 280, A4 290 to 310 and COORDINADOR_SEGURIDAD_Y_SALUD 320 to 340. Adding a
    // table or a column here moves the numbers of those behind it, and must not run into the 380
    // of the next group.
    int linea = 250;
    for (const QString& tabla :
         {QStringLiteral("A1B2"), QStringLiteral("A4"), QStringLiteral("COORDINADOR_SEGURIDAD_Y_SALUD")}) {
        // A1B2 has columns ARQ1PAR to ARQ4PAR, the other two tables stop at ARQ3PAR; with the
        // first step this makes eleven in the group.
        const int arquitectos = tabla == u"A1B2" ? 4 : 3;
        for (int n = 1; n <= arquitectos; ++n, linea += 10)
            participaciones.pasos.append(ampliar(linea, tabla, QStringLiteral("ARQ%1PAR").arg(n), 10));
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
    // AUTOINCREMENT does not hand out the Id of a deleted row again, so a later row sorts after
    // the earlier ones even when the last was removed. The definition puts no unique constraint on
    // the pair of codes, so the table itself accepts the same pair twice.
    const Grupo tablaConstructores {QStringLiteral("Creando tabla Constructores_Proyecto..."),
                                    {crear(480, QStringLiteral("Constructores_Proyecto"),
                                           QStringLiteral("Id INTEGER PRIMARY KEY AUTOINCREMENT, PryCod INTEGER, "
                                                          "Codigo_Cons INTEGER"))}};

    // The UPDATE has no WHERE and so sets Modulo in every row of Config, replacing whatever value
    // was there. Running it again on a migrated database would wipe out a later edit; the version
    // check in migrar is what prevents that.
    const Grupo modulo {
        QStringLiteral("Actulizando el valor del Módulo M..."),
        {sentencia(510, QStringLiteral("UPDATE Config SET Modulo = :Modulo"), {{QStringLiteral(":Modulo"), 485}})}};

    const QString fechaLicencia = QStringLiteral("FECHALICENCIA");
    const QString climun = QStringLiteral("CLIMUN");
    const QString clipro = QStringLiteral("CLIPRO");
    // SQLite does not enforce the length in a VARCHAR, so these widths are part of the declared
    // type and do not cut or refuse longer text.
    const QString anchoFecha = QStringLiteral("VARCHAR(30)");
    const QString anchoMunicipio = QStringLiteral("VARCHAR(50)");
    const QString anchoProvincia = QStringLiteral("VARCHAR(25)");
    const QString prydom = QStringLiteral("PRYDOM");
    Grupo camposNuevos {QStringLiteral("Añadiendo nuevos campos en las tablas..."),
                        {anadir(540, QStringLiteral("datosFinObra"), fechaLicencia, anchoFecha, QStringLiteral("FFIN")),
                         anadir(550, QStringLiteral("FinObra"), fechaLicencia, anchoFecha, QStringLiteral("FFIN"))}};
    // Two steps per table, numbered linea and linea + 10: A2 gets 560 and 570, A3 580 and 590, A5
    // 600 and 610. The loop leaves linea at 620, which the FinObra step after it uses.
    linea = 560;
    for (const QString& tabla : {QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A5")}) {
        camposNuevos.pasos.append(anadir(linea, tabla, climun, anchoMunicipio, prydom));
        // Names CLIMUN as the column to follow, so it has to come after the step that adds CLIMUN
        // to the same table.
        camposNuevos.pasos.append(anadir(linea + 10, tabla, clipro, anchoProvincia, climun));
        linea += 20;
    }
    // FinObra gets no CLIMUN in this version, so here CLIPRO is placed after PRYMUN instead.
    camposNuevos.pasos.append(
        anadir(linea, QStringLiteral("FinObra"), clipro, anchoProvincia, QStringLiteral("PRYMUN")));

    Grupo titulos {cambiandoTamano, {}};
    // Sixteen tables numbered in tens, 680 to 830, which stays below the 860 where the cost steps
    // begin. A table added at the end of the list leaves the other numbers as they are.
    linea = 680;
    for (const QString& tabla :
         {QStringLiteral("A1B2"), QStringLiteral("datosA1B2"), QStringLiteral("A2"), QStringLiteral("datosA2"),
          QStringLiteral("A3"), QStringLiteral("datosA3"), QStringLiteral("A4"), QStringLiteral("datosA4A5"),
          QStringLiteral("A5"), QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR"),
          QStringLiteral("datosCOMUNICADO_DIRECCION_Y_COORDINADOR"), QStringLiteral("COORDINADOR_SEGURIDAD_Y_SALUD"),
          QStringLiteral("datosCOORDINADOR_SEGURIDAD_Y_SALUD"), QStringLiteral("FinObra"),
          QStringLiteral("datosFinObra"), QStringLiteral("datosB1B3B4")}) {
        titulos.pasos.append(ampliar(linea, tabla, QStringLiteral("PRYNOM"), 100));
        linea += 10;
    }

    const QString navesAlmacenes = QStringLiteral("NAVES ALMACENES");
    // Codes are passed as text and must stay so: as numbers 10.1 and 10.10 would be the same
    // value, yet they are different rows here. Each entry is a step of its own, so a failure in
    // one leaves the others applied. The exception is 1080, which sets CT to 0.15 for seven codes
    // in one statement and so succeeds or fails for all seven together. The empty text means that
    // no progress message is sent for this group.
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

    // The leading 1 is the number migrar compares with the starting version: a database placed at
    // 0 runs these groups, one at 1 or above skips them all. The groups run in the order listed
    // here, whatever their step numbers say.
    return {
        1,
        {participaciones, aparejadores, tablaAparejadores, tablaConstructores, modulo, camposNuevos, titulos, costes}};
}

} // namespace modEscalera
