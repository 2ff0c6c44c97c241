/*
 * Reads projects, their link rows and the people they name from the database, and writes projects
 * and links back. Reading turns columns into optional dates, codes and shares, and keeps dates and
 * shares that do not convert beside the fields so that a save can put them back as stored. For a
 * new project guardarProyecto has to run first, because it yields the key that reescribirEnlaces
 * writes into the link rows. The link rewrite is a series of deletes and inserts with no
 * transaction of its own, so it is atomic only inside the caller's.
 */
#include "projects/datosProyectos.h"

#include "base/formatoNumeros.h"
#include "datos/configuracion/tablaConfiguracion.h"
#include "people/datosClientes.h"
#include "people/datosProfesionales.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/row.h"
#include "platform/db/statements.h"

#include <QDate>

#include <limits>

namespace datosProyectos {

namespace {

using platform::db::Connection;
using platform::db::Row;

// Serves both directions, so fechaDeCaja can read back what textoDeFecha writes. The capitals in
// MM matter: mm would mean minutes.
const QString FormatoMostrado = QStringLiteral("dd/MM/yyyy");

// Texts are stored trimmed; an empty one is Null.
QVariant texto(const QString& valor)
{
    const QString limpio = valor.trimmed();
    return limpio.isEmpty() ? QVariant() : QVariant(limpio);
}

// An empty optional becomes an invalid QVariant, which stands for Null here. Code 0 is a value
// like any other and is passed as 0.
QVariant codigo(const std::optional<qint32>& valor)
{
    return valor ? QVariant(*valor) : QVariant();
}

// A date is stored as ISO text; no date is Null.
QVariant fecha(const std::optional<QDate>& valor)
{
    return valor ? QVariant(valor->toString(Qt::ISODate)) : QVariant();
}

// A stored date kept as it was read, or the date.
QVariant fecha(const Proyecto& p, const QString& columna, const std::optional<QDate>& valor)
{
    // The column name is the key under which leerProyecto kept an unreadable date, so reading and
    // saving must use the same constant.
    return p.guardados.paraGuardar(columna, fecha(valor));
}

std::optional<QDate> fechaGuardada(const QVariant& iso)
{
    // Only the first ten characters count, so a time after the date does no harm: '2008-03-31
    // 00:00:00' gives 31 March 2008, while '2008-02-31' gives none.
    const QDate dia = QDate::fromString(iso.toString().left(10), Qt::ISODate);
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

std::optional<qint32> codigoGuardado(const Row& fila, const QString& columna)
{
    // Parses the text instead of using toInt on the value, so that a stored 'abc' throws
    // TypeMismatch out of leerProyecto and does not pass as code 0.
    return leerCodigo(fila.text(columna));
}

// Flags are bound as the integers 1 and 0, not as a bool.
QVariant bandera(bool valor)
{
    return valor ? 1 : 0;
}

Persona personaDe(const Row& fila)
{
    Persona persona;
    persona.codigo = fila.value(QStringLiteral("Codigo_Cli")).toInt();
    persona.nombre = nombreMostrado(fila.text(QStringLiteral("Nombre_Cli")), fila.text(QStringLiteral("Ape_Cli")));
    persona.nif = fila.text(QStringLiteral("NIF"));
    // The row may come from queries with different columns, so those that not every kind of person
    // has are tested before they are read. A missing one leaves its field at the default.
    if (fila.contains(QStringLiteral("NumColegiado")))
        persona.numColegiado = fila.text(QStringLiteral("NumColegiado"));
    if (fila.contains(QStringLiteral("Representacion")))
        persona.representacion = fila.text(QStringLiteral("Representacion"));
    // Gives three states: invalid when the column is missing or Null, otherwise true or false.
    // Test isValid() before toBool(), because an invalid QVariant also converts to false.
    if (fila.contains(QStringLiteral("esS")))
        persona.esSociedad
            = fila.isNull(QStringLiteral("esS")) ? QVariant() : QVariant(fila.flag(QStringLiteral("esS")));
    return persona;
}

std::optional<Persona> personaDe(const std::optional<Row>& fila)
{
    if (!fila)
        return std::nullopt;
    return personaDe(*fila);
}

// The people of one category linked to a project through a link table (sql reads their codes), in
// saving order; a code no longer registered under the category comes without its person.
QList<Enlazado> enlazados(Connection& conexion, const QString& sql, const QString& categoria, qint32 proyecto)
{
    QList<Enlazado> lista;
    // The statement passed in must bind :PryCod and name its code column Codigo. Each row then
    // costs one more lookup for the person.
    for (const Row& fila : conexion.query(sql, {{QStringLiteral(":PryCod"), proyecto}})) {
        // A Null code names nobody, and toInt would turn it into code 0.
        if (fila.isNull(QStringLiteral("Codigo")))
            continue;
        const qint32 codigo = fila.value(QStringLiteral("Codigo")).toInt();
        lista.append({codigo, personaDe(datosProfesionales::fila(conexion, categoria, codigo))});
    }
    return lista;
}

// Every column of a row but its key.
platform::db::Params columnasSinClave(const Row& fila)
{
    platform::db::Params columnas;
    for (int i = 0; i < fila.count(); ++i) {
        // Without the old Id, a row inserted again takes a new key, so that reading by Id follows
        // the order of the latest save and not that of an earlier one.
        if (fila.columnName(i).compare(QStringLiteral("Id"), Qt::CaseInsensitive) != 0)
            columnas.append({fila.columnName(i), fila.value(i)});
    }
    return columnas;
}

// The statement must use the placeholders :PryCod and :Codigo. Rows go in one at a time in list
// order, since the readers sort by Id; an empty list inserts nothing.
void insertarEnlaces(Connection& conexion, const QString& sql, qint32 proyecto, const QList<qint32>& codigos)
{
    for (const qint32 c : codigos)
        conexion.execute(sql, {{QStringLiteral(":PryCod"), proyecto}, {QStringLiteral(":Codigo"), c}});
}

} // namespace

// The share is compared whole, hundredths and kept text alike. Unlike the defaulted operator==,
// this leaves out leidas and comoSeGuardo, so a row just built can equal one that was read.
bool ArquitectoProyecto::mismoEnlace(const ArquitectoProyecto& otro) const
{
    return codigo == otro.codigo && numCol == otro.numCol && porcentaje == otro.porcentaje && esAutor == otro.esAutor
        && perteneceSociedad == otro.perteneceSociedad && esPropiaSociedad == otro.esPropiaSociedad;
}

// Finds just the columns that leerProyecto puts into leidas, by exact name. For another column, or
// a project that was not read from the table, it gives an invalid QVariant and no error.
QVariant leida(const Proyecto& proyecto, const QString& columna)
{
    for (const auto& [nombre, valor] : proyecto.leidas) {
        if (nombre == columna)
            return valor;
    }
    return {};
}

Participacion participacionGuardada(const QVariant& guardada)
{
    // Null and blank leave here as no share, before they could be taken for an unreadable value
    // and kept in guardada.
    if (guardada.toString().trimmed().isEmpty())
        return {};
    Participacion participacion;
    participacion.centesimas = valoresGuardados::leer(
        guardada,
        [](const QVariant& leida) -> std::optional<qint64> {
            // Turning the full stop into a comma lets one parser take both spellings: '33.5'
            // becomes '33,5' and ends as 3350 hundredths.
            QString coma = leida.toString().trimmed();
            coma.replace(QLatin1Char('.'), QLatin1Char(','));
            const std::optional<double> valor = formatoNumeros::leer(coma);
            // A number for which participacionDe yields no hundredths counts as unreadable too,
            // just like a text that is no number.
            return valor ? participacionDe(*valor).centesimas : std::nullopt;
        },
        participacion.guardada);
    return participacion;
}

Participacion participacionDe(double valor)
{
    // The limit is half the largest qint64, and two amounts within it can be added without
    // overflow. The second member stays empty because a computed share has no stored text to keep.
    return {formatoNumeros::centesimas(valor, std::numeric_limits<qint64>::max() / 2), {}};
}

QString textoParticipacion(const Participacion& participacion)
{
    if (!participacion.centesimas)
        return participacion.guardada ? participacion.guardada->texto() : QString();
    const qint64 centesimas = *participacion.centesimas;
    // The sign is split off first, because / and % on a negative number would give -50 a whole
    // part of 0 without its minus. This way -50 gives "-0,50", and 3305 gives 33 and 5, padded to
    // "33,05".
    const qint64 absolutas = centesimas < 0 ? -centesimas : centesimas;
    return QStringLiteral("%1%2,%3")
        .arg(centesimas < 0 ? QStringLiteral("-") : QString())
        .arg(absolutas / 100)
        .arg(absolutas % 100, 2, 10, QLatin1Char('0'));
}

QString nombreMostrado(const QString& nombre, const QString& apellidos)
{
    // Trimming after joining also removes the joining blank when one part is empty; blanks inside
    // the name stay.
    return (nombre + QLatin1Char(' ') + apellidos).trimmed();
}

std::optional<QDate> fechaDeCaja(const QString& mostrada)
{
    const QDate dia = QDate::fromString(mostrada.trimmed(), FormatoMostrado);
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

QString textoDeFecha(const std::optional<QDate>& fecha)
{
    return fecha ? fecha->toString(FormatoMostrado) : QString();
}

std::optional<qint32> leerCodigo(const QString& texto)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return std::nullopt;
    bool esNumero = false;
    // esNumero turns false for text that is no whole number and for one out of range alike: '12a'
    // and '3000000000' both throw, while '-5' passes.
    const qint32 numero = limpio.toInt(&esNumero);
    if (!esNumero)
        throw platform::Error(platform::errors::TypeMismatch,
                              QStringLiteral("No coinciden los tipos: '%1' no es un código.").arg(limpio));
    return numero;
}

// A project that does not exist gives none. An unreadable date does not stop the reading, as
// guardados keeps it, but an unreadable code in one of the columns read through codigoGuardado
// throws.
std::optional<Proyecto> leerProyecto(Connection& conexion, qint32 codigo)
{
    const auto filas = conexion.query(QStringLiteral("SELECT * FROM Proyectos_A WHERE PryCod = :PryCod"),
                                      {{QStringLiteral(":PryCod"), codigo}});
    if (filas.isEmpty())
        return std::nullopt;
    const Row& fila = filas.first();
    Proyecto p;
    p.trabajo = fila.text(QStringLiteral("Trabajo"));
    p.emplazamiento = fila.text(QStringLiteral("Emplazamiento"));
    p.municipio = fila.text(QStringLiteral("Municipio"));
    p.provincia = fila.text(QStringLiteral("Provincia"));
    p.numExpediente = fila.text(QStringLiteral("EXPNUM"));
    p.fechaVisado = p.guardados.leer(ColumnaFechaVisado, fila.value(ColumnaFechaVisado), &fechaGuardada);
    p.fechaFinDeObra = p.guardados.leer(ColumnaFechaFinDeObra, fila.value(ColumnaFechaFinDeObra), &fechaGuardada);
    // Columns count from 1 and the array from 0: PRYF1 fills fases[0] and PRYF4 fills fases[3].
    for (int i = 0; i < 4; ++i)
        p.fases[size_t(i)] = fila.flag(QStringLiteral("PRYF%1").arg(i + 1));
    p.notas = fila.text(QStringLiteral("PRYNTS"));
    p.codigoCliente = codigoGuardado(fila, QStringLiteral("Codigo_Cliente"));
    p.cliente = fila.text(QStringLiteral("CLINOM"));
    p.codigoRepresentante = codigoGuardado(fila, QStringLiteral("Codigo_Representante"));
    p.representante = fila.text(QStringLiteral("REPNOM"));
    p.codigoSeguridadSalud = codigoGuardado(fila, QStringLiteral("Codigo_SeguridadSalud"));
    p.codigoPropiaSociedad = codigoGuardado(fila, QStringLiteral("ARQREG"));
    // These four are kept raw besides their converted fields. REPNOM and ARQREG stay out:
    // guardarProyecto does not write the first and takes the second from its field alone.
    for (const QString& columna : {ColumnaCliente, ColumnaNombreCliente, ColumnaRepresentante, ColumnaCoordinador})
        p.leidas.append({columna, fila.value(columna)});
    return p;
}

std::optional<Persona> leerCliente(Connection& conexion, qint32 codigo)
{
    return personaDe(datosClientes::filaCliente(conexion, codigo));
}

std::optional<Persona> leerRepresentante(Connection& conexion, qint32 codigo)
{
    return personaDe(datosClientes::filaRepresentante(conexion, codigo));
}

std::optional<Persona> leerArquitecto(Connection& conexion, qint32 codigo)
{
    return personaDe(datosProfesionales::fila(conexion, datosProfesionales::CategoriaArquitecto, codigo));
}

// The alias Codigo lets enlazados read this table and that of the constructors alike, though their
// code columns have different names.
QList<Enlazado> aparejadores(Connection& conexion, qint32 proyecto)
{
    return enlazados(
        conexion,
        QStringLiteral("SELECT Codigo_Apa AS Codigo FROM Aparejadores_Proyecto WHERE PryCod = :PryCod ORDER BY Id"),
        datosProfesionales::CategoriaAparejador, proyecto);
}

QList<Enlazado> constructores(Connection& conexion, qint32 proyecto)
{
    return enlazados(
        conexion,
        QStringLiteral("SELECT Codigo_Cons AS Codigo FROM Constructores_Proyecto WHERE PryCod = :PryCod ORDER BY Id"),
        datosProfesionales::CategoriaConstructor, proyecto);
}

// Each row is held in two forms: typed fields to work with and raw columns for writing back.
// Because of SELECT *, leidas also carries columns that have no field in the struct. comoSeGuardo
// stays false here; a caller sets it when the raw form is to be written.
QList<ArquitectoProyecto> arquitectos(Connection& conexion, qint32 proyecto)
{
    QList<ArquitectoProyecto> lista;
    const auto filas
        = conexion.query(QStringLiteral("SELECT * FROM Arquitectos_Proyecto WHERE PryCod = :PryCod ORDER BY Id"),
                         {{QStringLiteral(":PryCod"), proyecto}});
    for (const Row& fila : filas) {
        ArquitectoProyecto a;
        a.codigo = fila.value(QStringLiteral("Codigo_Arq")).toInt();
        a.numCol = fila.text(QStringLiteral("NumCol"));
        a.porcentaje = participacionGuardada(fila.value(QStringLiteral("PorPar_Arq")));
        a.esAutor = fila.flag(QStringLiteral("EsAutorProyecto"));
        a.perteneceSociedad = fila.flag(QStringLiteral("PerteneceSociedad"));
        a.esPropiaSociedad = fila.flag(QStringLiteral("EsPropiaSociedad"));
        a.leidas = columnasSinClave(fila);
        lista.append(a);
    }
    return lista;
}

QList<qint32> autores(Connection& conexion, qint32 proyecto)
{
    QList<qint32> codigos;
    const auto filas
        = conexion.query(QStringLiteral("SELECT Codigo_Arq FROM Autores_Proyecto WHERE PryCod = :PryCod ORDER BY Id"),
                         {{QStringLiteral(":PryCod"), proyecto}});
    for (const Row& fila : filas)
        codigos.append(fila.value(QStringLiteral("Codigo_Arq")).toInt());
    return codigos;
}

std::optional<ArquitectosConfigurados> arquitectosConfigurados(Connection& conexion)
{
    const std::optional<tablaConfiguracion::CodigosPractica> practica = tablaConfiguracion::codigosPractica(conexion);
    if (!practica)
        return std::nullopt;
    ArquitectosConfigurados configurados;
    if (practica->sociedad)
        configurados.sociedad = leerArquitecto(conexion, *practica->sociedad);
    // Unset entries and codes without a registered architect are skipped, so the list can be
    // shorter than the settings and a position in it does not tell which setting it came from.
    for (const std::optional<qint32>& codigo : practica->arquitectos) {
        if (!codigo)
            continue;
        if (std::optional<Persona> arquitecto = leerArquitecto(conexion, *codigo))
            configurados.arquitectos.append(std::move(*arquitecto));
    }
    return configurados;
}

// Runs one check for each code given, so a code repeated in codigos is repeated in ajenos. With an
// empty list only the company's code is read.
SociedadConfigurada leerSociedadConfigurada(Connection& conexion, const QList<qint32>& codigos)
{
    SociedadConfigurada sociedad;
    sociedad.codigo = tablaConfiguracion::codigoSociedad(conexion);
    for (const qint32 codigoArquitecto : codigos) {
        if (!tablaConfiguracion::esArquitectoDeLaPractica(conexion, codigoArquitecto))
            sociedad.ajenos.append(codigoArquitecto);
    }
    return sociedad;
}

// clave is output for a new project and input for an existing one. If the insert throws, or its
// key cannot be used, clave keeps the value it had.
bool guardarProyecto(Connection& conexion, const Proyecto& p, bool nuevo, qint32& clave)
{
    // Shared by INSERT and UPDATE. The two dates, the client's code and name, the representative
    // and the coordinator pass through guardados, where a value kept as read goes before the
    // field; the other columns come from their fields alone.
    platform::db::Params valores = {
        {QStringLiteral(":Trabajo"), texto(p.trabajo)},
        {QStringLiteral(":Emplazamiento"), texto(p.emplazamiento)},
        {QStringLiteral(":Municipio"), texto(p.municipio)},
        {QStringLiteral(":Provincia"), texto(p.provincia)},
        {QStringLiteral(":EXPNUM"), texto(p.numExpediente)},
        {QStringLiteral(":EXPFV"), fecha(p, ColumnaFechaVisado, p.fechaVisado)},
        {QStringLiteral(":EXPFFO"), fecha(p, ColumnaFechaFinDeObra, p.fechaFinDeObra)},
        {QStringLiteral(":PRYF1"), bandera(p.fases[0])},
        {QStringLiteral(":PRYF2"), bandera(p.fases[1])},
        {QStringLiteral(":PRYF3"), bandera(p.fases[2])},
        {QStringLiteral(":PRYF4"), bandera(p.fases[3])},
        {QStringLiteral(":PRYNTS"), texto(p.notas)},
        {QStringLiteral(":Codigo_Cliente"), p.guardados.paraGuardar(ColumnaCliente, codigo(p.codigoCliente))},
        {QStringLiteral(":CLINOM"), p.guardados.paraGuardar(ColumnaNombreCliente, texto(p.cliente))},
        {QStringLiteral(":Codigo_Representante"),
         p.guardados.paraGuardar(ColumnaRepresentante, codigo(p.codigoRepresentante))},
        {QStringLiteral(":Codigo_SeguridadSalud"),
         p.guardados.paraGuardar(ColumnaCoordinador, codigo(p.codigoSeguridadSalud))},
        {QStringLiteral(":ARQREG"), codigo(p.codigoPropiaSociedad)},
    };
    if (nuevo) {
        conexion.execute(
            QStringLiteral("INSERT INTO Proyectos_A (Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPFV, "
                           "EXPFFO, PRYF1, PRYF2, PRYF3, PRYF4, PRYNTS, Codigo_Cliente, CLINOM, Codigo_Representante, "
                           "Codigo_SeguridadSalud, ARQREG) VALUES (:Trabajo, :Emplazamiento, :Municipio, :Provincia, "
                           ":EXPNUM, :EXPFV, :EXPFFO, :PRYF1, :PRYF2, :PRYF3, :PRYF4, :PRYNTS, :Codigo_Cliente, "
                           ":CLINOM, :Codigo_Representante, :Codigo_SeguridadSalud, :ARQREG)"),
            valores);
        // Has to be read before another insert runs on this connection, which would replace the
        // value.
        const qint64 nueva = conexion.lastInsertId();
        // Without its key the project's link rows would belong to no project.
        if (nueva <= 0 || nueva > std::numeric_limits<qint32>::max())
            throw platform::Error(platform::errors::DatabaseCommand,
                                  QStringLiteral("No se ha podido obtener el código del nuevo proyecto."));
        clave = qint32(nueva);
        return true;
    }
    // Added only for the UPDATE, because the INSERT has no :PryCod placeholder.
    valores.append({QStringLiteral(":PryCod"), clave});
    return conexion.execute(
               QStringLiteral("UPDATE Proyectos_A SET Trabajo = :Trabajo, Emplazamiento = :Emplazamiento, "
                              "Municipio = :Municipio, Provincia = :Provincia, EXPNUM = :EXPNUM, EXPFV = :EXPFV, "
                              "EXPFFO = :EXPFFO, PRYF1 = :PRYF1, PRYF2 = :PRYF2, PRYF3 = :PRYF3, PRYF4 = :PRYF4, "
                              "PRYNTS = :PRYNTS, Codigo_Cliente = :Codigo_Cliente, CLINOM = :CLINOM, "
                              "Codigo_Representante = :Codigo_Representante, "
                              "Codigo_SeguridadSalud = :Codigo_SeguridadSalud, ARQREG = :ARQREG "
                              "WHERE PryCod = :PryCod"),
               valores)
        > 0;
}

// Deletes and inserts again instead of comparing, so link rows get new Ids on each save and
// nothing may hold on to an old one. Each table is emptied for the project just before its own
// rows go in; for a new project the deletes find nothing.
void reescribirEnlaces(Connection& conexion, qint32 proyecto, const Enlaces& enlaces)
{
    const platform::db::Params clave = {{QStringLiteral(":PryCod"), proyecto}};
    conexion.execute(QStringLiteral("DELETE FROM Arquitectos_Proyecto WHERE PryCod = :PryCod"), clave);
    for (const ArquitectoProyecto& a : enlaces.arquitectos) {
        if (a.comoSeGuardo) {
            // Written back as stored, but for the project it belongs to.
            platform::db::Params columnas = a.leidas;
            // Works on a copy, since enlaces is const, and binds by reference so that the new key
            // lands in columnas. Case is ignored because the name comes from the row as read, not
            // from a constant here.
            for (auto& [nombre, valor] : columnas) {
                if (nombre.compare(QStringLiteral("PryCod"), Qt::CaseInsensitive) == 0)
                    valor = proyecto;
            }
            // The statement is generated because its columns are known only at run time, from what
            // the row held when it was read.
            const platform::db::GeneratedStatement insercion
                = platform::db::insertStatement(QStringLiteral("Arquitectos_Proyecto"), columnas);
            conexion.execute(insercion.sql, insercion.params);
            continue;
        }
        // The share is bound as text, so 3350 hundredths go in as '33,50', unless guardada holds a
        // stored value. No share gives an empty text, which texto turns into Null.
        conexion.execute(
            QStringLiteral("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, "
                           "EsAutorProyecto, PerteneceSociedad, EsPropiaSociedad) VALUES (:PryCod, :Codigo_Arq, "
                           ":NumCol, :PorPar_Arq, :EsAutorProyecto, :PerteneceSociedad, :EsPropiaSociedad)"),
            {{QStringLiteral(":PryCod"), proyecto},
             {QStringLiteral(":Codigo_Arq"), a.codigo},
             {QStringLiteral(":NumCol"), texto(a.numCol)},
             {QStringLiteral(":PorPar_Arq"),
              valoresGuardados::paraGuardar(a.porcentaje.guardada, texto(textoParticipacion(a.porcentaje)))},
             {QStringLiteral(":EsAutorProyecto"), bandera(a.esAutor)},
             {QStringLiteral(":PerteneceSociedad"), bandera(a.perteneceSociedad)},
             {QStringLiteral(":EsPropiaSociedad"), bandera(a.esPropiaSociedad)}});
    }
    // Authors have a table of their own besides the EsAutorProyecto flag written above. Nothing
    // here compares the two, so the caller must fill enlaces.autores and esAutor in agreement.
    conexion.execute(QStringLiteral("DELETE FROM Autores_Proyecto WHERE PryCod = :PryCod"), clave);
    insertarEnlaces(conexion,
                    QStringLiteral("INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (:PryCod, :Codigo)"),
                    proyecto, enlaces.autores);
    conexion.execute(QStringLiteral("DELETE FROM Aparejadores_Proyecto WHERE PryCod = :PryCod"), clave);
    insertarEnlaces(conexion,
                    QStringLiteral("INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (:PryCod, :Codigo)"),
                    proyecto, enlaces.aparejadores);
    conexion.execute(QStringLiteral("DELETE FROM Constructores_Proyecto WHERE PryCod = :PryCod"), clave);
    insertarEnlaces(
        conexion, QStringLiteral("INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (:PryCod, :Codigo)"),
        proyecto, enlaces.constructores);
}

} // namespace datosProyectos
