/*
 * Builds the text of the five contract templates as lists of styled blocks, with no formatting of
 * its own: each block says only whether it is a title, a heading, a paragraph or a signature.
 * Every template goes through contrato, which puts the title first, then the parties, the clauses
 * of that contract and the common closing clauses. The closing clauses are numbered from the count
 * of the contract's own, so the two groups read as one sequence. Passages in square brackets are
 * plain text here and reach the document as they stand.
 */
#include "plantillas.h"

namespace plantillas {

namespace {

// Used once per template, by contrato, so that the title is the first block of the list.
Bloque titulo(const QString& texto)
{
    return {Estilo::Titulo, texto};
}
// A heading. Among a contract's own blocks each one counts as a clause in contrato, so a heading
// there that is not a clause would push the numbers of the closing clauses one too far.
Bloque apartado(const QString& texto)
{
    return {Estilo::Apartado, texto};
}
// Running text under a heading. It does not affect the numbering, so a clause may have as many
// paragraphs as it needs.
Bloque parrafo(const QString& texto)
{
    return {Estilo::Parrafo, texto};
}

// Place and date, and the two parties every contract names.
QList<Bloque> partes()
{
    // The same blocks for every contract. "REUNIDOS" and "CLÁUSULAS" are headings too, but they
    // are not counted as clauses, because contrato counts only the blocks passed to it as the
    // contract's own. The last heading has to stay at the end, since the first clause follows it
    // directly.
    return {
        parrafo(QStringLiteral("En [localidad], a [día] de [mes] de [año].")),
        apartado(QStringLiteral("REUNIDOS")),
        parrafo(QStringLiteral("De una parte, D./D.ª [nombre del cliente], mayor de edad, con N.I.F. [N.I.F.] y "
                               "domicilio en [domicilio], actuando en su propio nombre [o en representación de "
                               "[sociedad], con C.I.F. [C.I.F.]], en adelante el CLIENTE.")),
        parrafo(QStringLiteral("De otra parte, D./D.ª [nombre del arquitecto], arquitecto colegiado con el número "
                               "[número de colegiado] en el Colegio Oficial de Arquitectos de [demarcación], con "
                               "N.I.F. [N.I.F.] y domicilio profesional en [domicilio], en adelante el ARQUITECTO.")),
        parrafo(QStringLiteral("Ambas partes se reconocen capacidad legal suficiente para obligarse y, de común "
                               "acuerdo, formalizan el presente contrato con arreglo a las siguientes")),
        apartado(QStringLiteral("CLÁUSULAS")),
    };
}

// Payment, duration, ending and jurisdiction, and the signatures.
QList<Bloque> cierre(int primera)
{
    // Indexed from 0, so the number of clauses already used is also the index of the next ordinal.
    // The five closing clauses need primera to be between 0 and 4: with 4 they take indexes 4 to
    // 8, QUINTA to NOVENA, and with 5 the last one would run past the end of the list. A contract
    // with more than four clauses of its own, or a sixth closing clause after four, needs more
    // ordinals here first.
    const QStringList ordinales {QStringLiteral("PRIMERA"), QStringLiteral("SEGUNDA"), QStringLiteral("TERCERA"),
                                 QStringLiteral("CUARTA"),  QStringLiteral("QUINTA"),  QStringLiteral("SEXTA"),
                                 QStringLiteral("SÉPTIMA"), QStringLiteral("OCTAVA"),  QStringLiteral("NOVENA")};
    // The ordinal of the next clause; it moves on with every heading made below.
    int n = primera;
    // Takes n by reference, so each call uses one ordinal and advances to the next. With n at 2,
    // the name "Forma de pago" gives "TERCERA.- Forma de pago" and leaves n at 3. The ".- "
    // matches the headings written by hand in todas.
    const auto clausula = [&](const QString& nombre) {
        return apartado(ordinales.at(n++) + QStringLiteral(".- ") + nombre);
    };
    // The calls to clausula change n, and their order matters: C++ evaluates the elements of a
    // braced list from left to right, so the ordinals follow the order of the text. The same calls
    // as arguments of an ordinary function would have no such guarantee. Moving a clause within
    // the list renumbers it by itself.
    QList<Bloque> bloques {
        clausula(QStringLiteral("Forma de pago")),
        parrafo(QStringLiteral("Los honorarios se abonarán contra la presentación de la factura correspondiente a "
                               "cada fase, mediante transferencia a la cuenta [número de cuenta], en el plazo de "
                               "[número] días desde su fecha. A los importes se añadirá el I.V.A. y se descontará "
                               "la retención del I.R.P.F. que correspondan según la ley.")),
        clausula(QStringLiteral("Plazos")),
        parrafo(QStringLiteral("El ARQUITECTO entregará los trabajos en los plazos siguientes, contados desde la "
                               "firma de este contrato y la entrega por el CLIENTE de la documentación necesaria: "
                               "[plazos]. Los plazos se prorrogarán por el tiempo en que los trabajos queden "
                               "detenidos por causas ajenas al ARQUITECTO.")),
        clausula(QStringLiteral("Resolución")),
        parrafo(QStringLiteral("Cualquiera de las partes podrá resolver el contrato por incumplimiento de la otra, "
                               "previo aviso por escrito. En caso de resolución, el CLIENTE abonará los trabajos "
                               "realizados hasta la fecha en proporción a los honorarios pactados.")),
        clausula(QStringLiteral("Propiedad intelectual")),
        parrafo(QStringLiteral("El ARQUITECTO conserva la propiedad intelectual de los trabajos. El CLIENTE podrá "
                               "utilizarlos únicamente para la obra objeto de este contrato.")),
        clausula(QStringLiteral("Jurisdicción")),
        parrafo(QStringLiteral("Para cualquier cuestión derivada de este contrato, las partes se someten a los "
                               "juzgados y tribunales de [localidad].")),
        parrafo(QStringLiteral("Y en prueba de conformidad, firman el presente contrato por duplicado en el lugar y "
                               "fecha indicados.")),
        {Estilo::Firma, QStringLiteral("EL CLIENTE\t\tEL ARQUITECTO")},
        {Estilo::Firma, QStringLiteral("Fdo.: [nombre del cliente]\t\tFdo.: [nombre del arquitecto]")},
    };
    // By now n is primera + 5. The closing paragraph and the two signature rows carry no ordinal;
    // in those rows two tabs separate the client's side from the architect's, so each row is a
    // single paragraph.
    return bloques;
}

// Assembles one template from its file name, its title and its own clauses. The caller writes the
// ordinals of those clauses into their text, from PRIMERA on and without gaps; here they are only
// counted, and their wording is not looked at.
Plantilla contrato(const QString& fichero, const QString& nombre, const QList<Bloque>& propias)
{
    // The blocks are added in reading order, which is the order the paragraphs will have in the
    // document.
    QList<Bloque> bloques {titulo(nombre)};
    bloques += partes();
    bloques += propias;
    // Each contract numbers its own clauses first; the common ones continue the count.
    int clausulas = 0;
    // Counts headings and not blocks, since each clause also brings its paragraphs.
    // Nota_encargo.doc passes four blocks, two of them headings, so the count is 2; the other four
    // templates pass six blocks with three headings, which gives 3.
    for (const Bloque& bloque : propias)
        clausulas += bloque.estilo == Estilo::Apartado ? 1 : 0;
    // The count goes in as the index of the first closing ordinal. With 2 the common clauses run
    // from TERCERA to SÉPTIMA, and with 3 from CUARTA to OCTAVA. An empty list of own clauses
    // would give 0 and start them at PRIMERA.
    bloques += cierre(clausulas);
    return {fichero, bloques};
}

} // namespace

// Builds the whole list anew on each call, so a caller that loops over it does well to keep the
// result, as the tool does. Each entry names a different file; two entries with the same name
// would make the later document replace the earlier one in the folder.
QList<Plantilla> todas()
{
    // To add a clause to a contract, put its heading and paragraphs at the end of that contract's
    // list with the next ordinal in the text; the closing clauses then shift by themselves. A
    // clause put in the middle also means correcting by hand the ordinals of those after it,
    // because only the closing clauses are numbered by the code.
    return {
        contrato(QStringLiteral("Nota_encargo.doc"), QStringLiteral("NOTA DE ENCARGO PROFESIONAL"),
                 {apartado(QStringLiteral("PRIMERA.- Objeto del encargo")),
                  parrafo(QStringLiteral("El CLIENTE encarga al ARQUITECTO [descripción del trabajo] para la obra "
                                         "situada en [emplazamiento], con un uso previsto de [uso] y una superficie "
                                         "aproximada de [superficie] m².")),
                  apartado(QStringLiteral("SEGUNDA.- Honorarios")),
                  parrafo(QStringLiteral("Los honorarios por el trabajo encargado ascienden a [importe] euros, más "
                                         "impuestos, que se abonarán del modo siguiente: [reparto por fases]."))}),
        contrato(QStringLiteral("Tiempo_retribuido.doc"),
                 QStringLiteral("CONTRATO DE SERVICIOS PROFESIONALES POR TIEMPO RETRIBUIDO"),
                 {apartado(QStringLiteral("PRIMERA.- Objeto del contrato")),
                  parrafo(QStringLiteral("El ARQUITECTO prestará al CLIENTE los servicios de [descripción de los "
                                         "servicios: asesoramiento, consultas, asistencia a reuniones, visitas], "
                                         "retribuidos por el tiempo dedicado.")),
                  apartado(QStringLiteral("SEGUNDA.- Retribución")),
                  parrafo(QStringLiteral("Cada hora de trabajo del ARQUITECTO se retribuirá a [importe] euros y cada "
                                         "hora de sus colaboradores a [importe] euros, más impuestos. Los "
                                         "desplazamientos y gastos se facturarán aparte según justificante.")),
                  apartado(QStringLiteral("TERCERA.- Registro del tiempo")),
                  parrafo(QStringLiteral("El ARQUITECTO llevará un registro de las horas dedicadas, que entregará al "
                                         "CLIENTE con cada factura [mensual / al terminar cada trabajo]. La "
                                         "dedicación máxima prevista es de [número] horas, que no se superará sin "
                                         "el acuerdo previo del CLIENTE."))}),
        contrato(QStringLiteral("Trabajos_de_edificacion.doc"),
                 QStringLiteral("CONTRATO DE TRABAJOS PROFESIONALES DE EDIFICACIÓN"),
                 {apartado(QStringLiteral("PRIMERA.- Objeto del contrato")),
                  parrafo(QStringLiteral("El CLIENTE encarga al ARQUITECTO los trabajos de edificación siguientes "
                                         "para la obra de [descripción de la obra] situada en [emplazamiento], "
                                         "con una superficie construida prevista de [superficie] m² y un "
                                         "presupuesto de ejecución material estimado de [importe] euros: "
                                         "[estudio previo / anteproyecto / proyecto básico / proyecto de "
                                         "ejecución / dirección de obra].")),
                  apartado(QStringLiteral("SEGUNDA.- Obligaciones de las partes")),
                  parrafo(QStringLiteral("El CLIENTE facilitará el programa de necesidades, el levantamiento "
                                         "topográfico, el estudio geotécnico y los datos urbanísticos de la "
                                         "parcela, y gestionará las licencias. El ARQUITECTO redactará los "
                                         "documentos con arreglo a la normativa vigente y los presentará al "
                                         "visado colegial cuando proceda.")),
                  apartado(QStringLiteral("TERCERA.- Honorarios")),
                  parrafo(QStringLiteral("Los honorarios ascienden a [importe] euros, más impuestos, repartidos por "
                                         "fases así: [fase]: [porcentaje] %; [fase]: [porcentaje] %; dirección de "
                                         "obra: [porcentaje] %, que se abonará según el avance de la obra. Las "
                                         "modificaciones del proyecto pedidas por el CLIENTE se facturarán "
                                         "aparte."))}),
        contrato(QStringLiteral("Trabajos_de_urbanismo.doc"),
                 QStringLiteral("CONTRATO DE TRABAJOS PROFESIONALES DE URBANISMO"),
                 {apartado(QStringLiteral("PRIMERA.- Objeto del contrato")),
                  parrafo(QStringLiteral("El CLIENTE encarga al ARQUITECTO la redacción de [plan parcial / estudio "
                                         "de detalle / proyecto de urbanización / proyecto de reparcelación / "
                                         "modificación de planeamiento] del ámbito [denominación], en el término "
                                         "municipal de [municipio], con una superficie de [superficie] m².")),
                  apartado(QStringLiteral("SEGUNDA.- Documentación y tramitación")),
                  parrafo(QStringLiteral("El CLIENTE facilitará la cartografía, los títulos de propiedad y la "
                                         "información de los servicios existentes. El ARQUITECTO redactará los "
                                         "documentos para su aprobación inicial y atenderá los requerimientos de "
                                         "la administración hasta su aprobación definitiva.")),
                  apartado(QStringLiteral("TERCERA.- Honorarios")),
                  parrafo(QStringLiteral("Los honorarios ascienden a [importe] euros, más impuestos: [porcentaje] % "
                                         "a la entrega del avance, [porcentaje] % a la aprobación inicial y "
                                         "[porcentaje] % a la aprobación definitiva."))}),
        contrato(QStringLiteral("Trabajos_especiales.doc"),
                 QStringLiteral("CONTRATO DE TRABAJOS PROFESIONALES ESPECIALES"),
                 {apartado(QStringLiteral("PRIMERA.- Objeto del contrato")),
                  parrafo(QStringLiteral("El CLIENTE encarga al ARQUITECTO [informe / dictamen / peritación / "
                                         "tasación / levantamiento de planos / certificado / inspección técnica] "
                                         "sobre [inmueble o asunto] situado en [emplazamiento], con la finalidad "
                                         "de [finalidad].")),
                  apartado(QStringLiteral("SEGUNDA.- Alcance del trabajo")),
                  parrafo(QStringLiteral("El trabajo comprende [visitas, mediciones, ensayos, documentación "
                                         "gráfica] y se entregará en [número] ejemplares en papel y en formato "
                                         "digital. Los ensayos y trabajos de terceros que sean necesarios correrán "
                                         "a cargo del CLIENTE, previa aceptación de su presupuesto.")),
                  apartado(QStringLiteral("TERCERA.- Honorarios")),
                  parrafo(QStringLiteral("Los honorarios ascienden a [importe] euros, más impuestos, que se abonarán "
                                         "[a la firma / a la entrega del trabajo]."))}),
    };
}

} // namespace plantillas
