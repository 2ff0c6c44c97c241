/*
 * Tests the notice of works direction and coordinator from its window down to the tables it
 * writes. A new notice takes a project and three lists of people, stores a history row with its
 * person rows, refills the print tables and opens the report. Two tests go past the window and
 * call datosComunicado::guardarImpresion in a transaction of their own, to look closely at the
 * print rows and warnings. Others reopen the stored notice 7 of the fixture to check loading and
 * removal. People are written as short texts such as "K4:AT", and small helpers turn table rows
 * and list rows back into text for comparison.
 */
#include "tests/impresos/certificates/tst_comunicado.h"

#include "tests/support/clavesLista.h"

using namespace pruebasComunicado;

// The fixture brings the stored notice 7 and the people the expectations name. Its works directors
// are 7 and 1, in that order, and its execution director is 10; changing them breaks several
// tests.
void TestComunicado::prepararCaso()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"comunicado.sql"_s));
}

// Without a key the window opens for a new notice. The result is null if no such window came up,
// so callers check it.
frmDatosImpreso_ComunicadoDireccionCoordinador* TestComunicado::nueva()
{
    return qobject_cast<frmDatosImpreso_ComunicadoDireccionCoordinador*>(m_entorno->abrir(Formulario));
}

// Warnings about people who can't be found appear while the window loads, so a test that expects
// them has to register them before this call.
frmDatosImpreso_ComunicadoDireccionCoordinador* TestComunicado::guardada()
{
    return qobject_cast<frmDatosImpreso_ComunicadoDireccionCoordinador*>(m_entorno->abrir(Formulario, Guardado));
}

// The key is that of the pick list, a "K" and the code: "K2" chooses project 2.
void TestComunicado::elegirProyecto(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, const QString& clave)
{
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(clave));
}

// Adds one person through the window's own search buttons. The index counts from 1 (works
// directors, execution directors, coordinators), while the button array counts from 0, hence the
// subtraction.
void TestComunicado::anadir(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, const QString& texto)
{
    const PersonaComunicado elegida = personaDe(texto);
    QTest::mouseClick(ventana->img_BuscarLista.at(std::size_t(indice - 1)), Qt::LeftButton);
    if (indice == 3) {
        // The coordinator-type dialog opens the pick list of the kind chosen.
        QWidget* dialogo = m_entorno->ventana(u"frmSeleccionarTipoCoordinador"_s);
        QVERIFY(dialogo);
        // The kind is spent here on the radio button: "K4:AT" checks option 1 and "K1:AR" option
        // 0.
        const bool aparejador = elegida.referencia.tipo == TipoPersona::Aparejador;
        auto* opcion = dialogo->findChild<QRadioButton*>(u"opt_Coordinador_%1"_s.arg(aparejador ? 1 : 0));
        QVERIFY(opcion);
        opcion->setChecked(true);
        dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s)->click();
    }
    // Only the code goes into the key, so "K4:AT" is looked for as "K4" in the list already opened
    // for its kind.
    QVERIFY(m_entorno->elegir(u"K"_s + QString::number(elegida.referencia.codigo)));
    // Waits until the pick list has gone; otherwise the next addition could start while the
    // previous list is still open.
    QTRY_VERIFY(!m_entorno->seleccion());
}

// Makes a row current and clicks the delete image of that list, with the same index from 1 as
// anadir. Column 1 is used because column 0 is hidden.
void TestComunicado::quitarFila(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, int fila)
{
    const std::array<QTreeView*, 3> listas {ventana->lvw_DirectorObra, ventana->lvw_DirectorEjecucion,
                                            ventana->lvw_CoordinadorSS};
    QTreeView* lista = listas.at(std::size_t(indice - 1));
    lista->setCurrentIndex(lista->model()->index(fila, 1));
    QTest::mouseClick(ventana->img_BorrarLista.at(std::size_t(indice - 1)), Qt::LeftButton);
}

// Reads one column as text in rowid order, which for rows just inserted is the order of insertion
// and so lets the tests compare list order. The names and the filter are put into the SQL as they
// are; an empty filter reads the whole table.
QStringList TestComunicado::columna(const QString& tabla, const QString& nombre, const QString& donde) const
{
    QStringList valores;
    const QString filtro = donde.isEmpty() ? QString() : u" WHERE "_s + donde;
    for (const Row& fila : m_entorno->consultar(u"SELECT %1 FROM %2%3 ORDER BY rowid"_s.arg(nombre, tabla, filtro)))
        valores.append(textoDe(fila.value(nombre)));
    return valores;
}

// Writes the four history tables and the four print tables into one text, a line per row with
// values joined by "|". Two equal results mean the same rows, values and order in all eight.
QString TestComunicado::estadoTablas() const
{
    QString estado;
    for (const QString& tabla :
         {u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Impreso"_s, u"DirectoresDeEjecucion_Impreso"_s,
          u"CoordinadorSS_Impreso"_s, u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Tmp"_s,
          u"DirectoresDeEjecucion_Tmp"_s, u"CoordinadoresSS_Tmp"_s}) {
        estado += tabla + u":\n"_s;
        for (const Row& fila : m_entorno->consultar(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(tabla))) {
            QStringList valores;
            for (int i = 0; i < fila.count(); ++i)
                valores.append(textoDe(fila.value(i)));
            estado += valores.join(u'|') + u'\n';
        }
    }
    return estado;
}

// Gives each row as its key followed by its texts, hidden columns included: "K4|4|Marta Gómez|AT"
// is key K4, then the code, the name and the kind.
QStringList TestComunicado::filasLista(const QTreeView* lista)
{
    QStringList filas;
    const auto* modelo = qobject_cast<const ModeloLista*>(lista->model());
    for (int i = 0; i < modelo->numeroFilas(); ++i) {
        const FilaLista& fila = modelo->fila(i);
        filas.append((QStringList {testsupport::claveDe(fila)} + testsupport::textosDe(fila)).join(u'|'));
    }
    return filas;
}

// The people are given out of code order (7, 1, 2) so that sorting by code would be noticed. Only
// the last row names a reference, and that also switches on the screenshot and the page
// comparison.
void TestComunicado::imprimirNuevo_data()
{
    QTest::addColumn<QStringList>("obra");
    QTest::addColumn<QStringList>("ejecucion");
    QTest::addColumn<QStringList>("coordinadores");
    QTest::addColumn<QStringList>("nombresObra");
    QTest::addColumn<QStringList>("nombresEjecucion");
    QTest::addColumn<QStringList>("nombresCoordinadores");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("three empty lists") << QStringList() << QStringList() << QStringList() << QStringList()
                                       << QStringList() << QStringList() << QString();
    QTest::newRow("one person each") << QStringList {u"K2"_s} << QStringList {u"K4"_s} << QStringList {u"K6:AR"_s}
                                     << QStringList {u"Luis Ruiz"_s} << QStringList {u"Marta Gómez"_s}
                                     << QStringList {u"Pedro Sanz"_s} << QString();
    QTest::newRow("several, in list order, one person in two lists")
        << QStringList {u"K7"_s, u"K1"_s, u"K2"_s} << QStringList {u"K10"_s, u"K4"_s}
        << QStringList {u"K4:AT"_s, u"K1:AR"_s, u"K10:AT"_s}
        << QStringList {u"Rosa Vidal"_s, u"Ana Pérez Gil"_s, u"Luis Ruiz"_s}
        << QStringList {u"Jorge Lara"_s, u"Marta Gómez"_s}
        << QStringList {u"Marta Gómez"_s, u"Ana Pérez Gil"_s, u"Jorge Lara"_s} << u"cdc_varios.txt"_s;
}

void TestComunicado::imprimirNuevo()
{
    QFETCH(QStringList, obra);
    QFETCH(QStringList, ejecucion);
    QFETCH(QStringList, coordinadores);
    QFETCH(QStringList, nombresObra);
    QFETCH(QStringList, nombresEjecucion);
    QFETCH(QStringList, nombresCoordinadores);
    QFETCH(QString, referencia);
    ScopedDialogs dialogos;
    // The pointer turns null once the window is destroyed, which is the sign awaited after
    // printing.
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = nueva();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Nuevo impreso 'Comunicado Dirección y Coordinador'"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Villanueva de la Sierra"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Fecha->text(), impresos::fechaLarga(QDate::currentDate()));
    QCOMPARE(ventana->mst_1->tabText(2), u"Coordinador de Seguridad y Salud"_s);
    // The limits are those of the input fields: 50 characters for the place and 30 for the date.
    QCOMPARE(platform::ui::lengthLimit(ventana->pieImpreso()->txt_Lugar), 50);
    QCOMPARE(platform::ui::lengthLimit(ventana->pieImpreso()->txt_Fecha), 30);
    elegirProyecto(ventana, u"K2"_s);
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 2);
    for (const QString& texto : obra)
        anadir(ventana, 1, texto);
    for (const QString& texto : ejecucion)
        anadir(ventana, 2, texto);
    for (const QString& texto : coordinadores)
        anadir(ventana, 3, texto);
    // The blanks around the place are there to be trimmed; both the history row and the print row
    // must say "Cuenca".
    ventana->pieImpreso()->txt_Lugar->setText(u"  Cuenca "_s);
    ventana->pieImpreso()->txt_Fecha->setText(Fecha);
    if (!referencia.isEmpty()) {
        ventana->mst_1->setCurrentIndex(2);
        guardarCaptura(ventana, Ventana);
    }

    ventana->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());

    // The history row and its person rows, under the key the database gave it, in list order.
    const Rows historico
        = m_entorno->consultar(u"SELECT * FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR WHERE Clave <> 7"_s);
    // The stored notice 7 is filtered out, so exactly one row must remain: the one this print
    // added.
    QCOMPARE(historico.size(), 1);
    const QString clave = historico.first().text(u"Clave"_s);
    QCOMPARE(historico.first().text(u"PRYCOD"_s), u"2"_s);
    QCOMPARE(historico.first().text(u"LUGAR"_s), u"Cuenca"_s);
    // The new key ties the person rows to their notice. It is read back instead of assumed, and it
    // serves again at the end to find the notice in the list.
    const QString deEste = u"Id_Impreso = "_s + clave;
    QStringList codigosObra, codigosEjecucion, codigosCoordinadores, tipos;
    // Reduces a person's text to the code as the tables give it back: "K4:AT" becomes "4".
    const auto codigo = [](const QString& texto) {
        return QString::number(personaDe(texto).referencia.codigo);
    };
    for (const QString& texto : obra)
        codigosObra.append(codigo(texto));
    for (const QString& texto : ejecucion)
        codigosEjecucion.append(codigo(texto));
    for (const QString& texto : coordinadores) {
        codigosCoordinadores.append(codigo(texto));
        tipos.append(personaDe(texto).siglas);
    }
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, deEste), codigosObra);
    QCOMPARE(columna(u"DirectoresDeEjecucion_Impreso"_s, u"Codigo_DirectorEjec"_s, deEste), codigosEjecucion);
    QCOMPARE(columna(u"CoordinadorSS_Impreso"_s, u"Codigo_Coordinador"_s, deEste), codigosCoordinadores);
    // A coordinator's code is not enough to find the person, because architects and technical
    // architects are looked up separately; the kind is therefore stored beside it and must keep
    // the same order.
    QCOMPARE(columna(u"CoordinadorSS_Impreso"_s, u"TipoPerceptor"_s, deEste), tipos);
    // The stored notice of the fixture keeps its own.
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, u"Id_Impreso = 7"_s),
             (QStringList {u"7"_s, u"1"_s}));

    // The print rows: the old ones gone, one per person in list order, one for the notice.
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), nombresObra);
    QCOMPARE(columna(u"DirectoresDeEjecucion_Tmp"_s, u"DIREJECNOM"_s), nombresEjecucion);
    QCOMPARE(columna(u"CoordinadoresSS_Tmp"_s, u"COORSSNOM"_s), nombresCoordinadores);
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM COMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    QCOMPARE(impresion.size(), 1);
    // The name comes from project 2, while place and date come from the footer fields.
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Nave industrial"_s);
    QCOMPARE(impresion.first().text(u"LUGAR"_s), u"Cuenca"_s);
    QCOMPARE(impresion.first().text(u"FECHA"_s), Fecha);

    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Comunicado Dirección y Coordinador"_s);
    if (!referencia.isEmpty())
        compararConReferencia(referencia, vista->pageModel());
    // The new notice gave way to the list of stored notices, where it is listed.
    QVERIFY(m_entorno->lista());
    QVERIFY((testsupport::posicionDeClave(m_entorno->lista()->modelo(), u"K"_s + clave) >= 0));
}

// Each expected entry is a pair FIELD=value, where "<Null>" stands for a null and nothing after
// the sign for an empty text. The difference matters: a client acting alone has an empty REPRES,
// but with no client at all REPRES is null. A row lists just the fields it cares about.
void TestComunicado::bloqueClienteRepresentante_data()
{
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("esperado");
    const QStringList sinCliente {u"CLINOM=<Null>"_s, u"CLINIF=<Null>"_s, u"CLIEMAIL=<Null>"_s};
    const QStringList sinRepresentante {u"REPNOM=<Null>"_s, u"REPNIF=<Null>"_s, u"TIPOREP=<Null>"_s, u"REPRES=<Null>"_s,
                                        u"REPRESNO=<Null>"_s};
    // A client who acts alone is printed in the representative's fields, with REPRESNO marked, and
    // the client's own fields stay null.
    const QStringList clienteSolo = sinCliente
        + QStringList {u"REPNOM=Promociones del Sur SA"_s,
                       u"REPNIF=A111"_s,
                       u"REPEMAIL=<Null>"_s,
                       u"REPDOM=<Null>"_s,
                       u"TIPOREP=<Null>"_s,
                       u"REPRES="_s,
                       u"REPRESNO=X"_s};
    // With a representative the client moves to its own fields, and the REP fields are left to
    // whoever represents it.
    const QStringList representado {u"CLINOM=Inversiones Centro SL"_s, u"CLINIF=B222"_s, u"CLIEMAIL=<Null>"_s};
    QTest::newRow("client acting alone, EsR -1") << QString() << u"1"_s << clienteSolo;
    // A null esR counts as acting alone, with the same result as -1.
    QTest::newRow("client acting alone, EsR missing")
        << u"UPDATE CLIENTES SET esR = NULL WHERE Codigo_Cli = 1"_s << u"1"_s << clienteSolo;
    // The + binds tighter than <<, so the two lists are joined first and reach the table as one
    // column.
    QTest::newRow("represented, the project names the representative")
        << QString() << u"2"_s
        << representado + QStringList {u"REPNOM=Carmen Ortiz"_s,    u"REPNIF=333C"_s, u"REPTEL=<Null>"_s,
                                       u"TIPOREP=Administradora"_s, u"REPRES=X"_s,    u"REPRESNO="_s};
    // The client now points to a second representative, yet the project's own choice must win:
    // Carmen Ortiz is still printed.
    QTest::newRow("represented, the client names another representative")
        << u"INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, Representacion) "
           "VALUES (2, 'Otro', 'Señor', 'Apoderado'); UPDATE CLIENTES SET esR = 2 WHERE Codigo_Cli = 2"_s
        << u"2"_s << representado + QStringList {u"REPNOM=Carmen Ortiz"_s, u"TIPOREP=Administradora"_s};
    // No representative on the project leaves both marks null, neither REPRES nor REPRESNO; the
    // row below expects the same when the project names one whose row is gone.
    QTest::newRow("represented, the project names none")
        << u"UPDATE Proyectos_A SET Codigo_Representante = NULL WHERE PryCod = 2"_s << u"2"_s
        << representado + sinRepresentante;
    QTest::newRow("represented, the representative row is gone")
        << u"DELETE FROM REPRESENTANTES"_s << u"2"_s << representado + sinRepresentante;
    // The representative's row exists but its name and role are null. The name prints as empty
    // text, and the mark falls on REPRESNO, not on REPRES.
    QTest::newRow("a representative without a name")
        << u"UPDATE REPRESENTANTES SET Nombre_Cli = NULL, Ape_Cli = NULL, Representacion = NULL"_s << u"2"_s
        << representado + QStringList {u"REPNOM="_s, u"TIPOREP=<Null>"_s, u"REPRES="_s, u"REPRESNO=X"_s};
    QTest::newRow("no client") << QString() << u"3"_s
                               << sinCliente + sinRepresentante
            + QStringList {u"PRYNOM=Reforma de local"_s, u"PRYDOM=<Null>"_s, u"PRYPRO=<Null>"_s};
    // A project that points to a deleted client prints like one without a client, while its own
    // data, such as name and town, still appear.
    QTest::newRow("the client row is gone")
        << u"DELETE FROM CLIENTES WHERE Codigo_Cli = 1"_s << u"1"_s
        << sinCliente + sinRepresentante + QStringList {u"PRYNOM=Vivienda unifamiliar"_s, u"PRYPRO=Toledo"_s};
}

// Calls the writing code directly on a second connection to the same database file, since only the
// resulting print row matters here. The results are read back through m_entorno once that
// connection is closed.
void TestComunicado::bloqueClienteRepresentante()
{
    QFETCH(QString, preparacion);
    QFETCH(QString, proyecto);
    QFETCH(QStringList, esperado);
    if (!preparacion.isEmpty())
        m_entorno->ejecutar(preparacion);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    QStringList avisos;
    // Place and date carry blanks on purpose, to be trimmed on the way to the table, and the three
    // lists of people are empty.
    ImpresoComunicado impreso {
        datosImpreso::leerCodigo(proyecto), QString(), u" Cuenca "_s, u" "_s + Fecha, {}, {}, {}};
    {
        // The inner block ends the transaction's life before the connection is closed.
        platform::db::Transaction transaccion(conexion);
        datosImpreso::vaciarTablas(conexion, {u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s});
        // The callback gathers warnings in a list where the window would show them, so no dialog
        // comes up.
        datosComunicado::guardarImpresion(conexion, impreso, [&avisos](const QString& m) { avisos.append(m); });
        transaccion.commit();
    }
    conexion.close();
    // A missing client or representative must not raise a warning; only the fields stay null.
    QCOMPARE(avisos, QStringList());
    const Rows filas = m_entorno->consultar(u"SELECT * FROM COMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    QCOMPARE(filas.size(), 1);
    for (const QString& par : esperado) {
        // Takes the field name before the first "=" and then compares the whole pair, so a failure
        // shows the field along with its value.
        const QString nombre = par.section(u'=', 0, 0);
        QCOMPARE(nombre + u'=' + textoDe(filas.first().value(nombre)), par);
    }
    QCOMPARE(filas.first().text(u"LUGAR"_s), u"Cuenca"_s);
    QCOMPARE(filas.first().text(u"FECHA"_s), Fecha);
}

// Covers what is printed when a person or the project can't be found. The last column is the
// number of notice rows expected, 0 or 1, and serves for the execution director too.
void TestComunicado::personasNoHalladas_data()
{
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QStringList>("obra");
    QTest::addColumn<QStringList>("coordinadores");
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<QStringList>("filasObra");
    QTest::addColumn<QStringList>("filasCoordinadores");
    QTest::addColumn<int>("filasComunicado");
    // Without its project the notice stops at once: one warning about the project, none about
    // people, and no print row in any of the tables.
    QTest::newRow("the project is gone: nothing written")
        << u"DELETE FROM Proyectos_A WHERE PryCod = 2"_s << QStringList {u"K1"_s} << QStringList {u"K4:AT"_s}
        << QStringList {AvisoProyecto} << QStringList() << QStringList() << 0;
    // A person who is gone costs only that row: of 1, 6 and 2 the first and last are printed in
    // their order, with one warning.
    QTest::newRow("the second of three works directors deleted")
        << u"DELETE FROM OTROS WHERE Codigo_Cli = 6"_s << QStringList {u"K1"_s, u"K6"_s, u"K2"_s}
        << QStringList {u"K4:AT"_s} << QStringList {AvisoObra}
        << QStringList {u"Ana Pérez Gil|Calle Mayor 3|Toledo|45001|<Null>"_s,
                        u"Luis Ruiz|<Null>|<Null>|<Null>|<Null>"_s}
        << QStringList {u"Marta Gómez|<Null>|<Null>|<Null>|<Null>"_s} << 1;
    // Code 4 exists as a technical architect, but works directors are looked up as another kind,
    // so it counts as not found. The notice itself is still printed.
    QTest::newRow("a works director of another category")
        << QString() << QStringList {u"K4"_s} << QStringList() << QStringList {AvisoObra} << QStringList()
        << QStringList() << 1;
    // "K4: at " and "K1:ar" are found in spite of case and blanks. "K2:AT" is not, because code 2
    // is not a technical architect, and it gives the single warning.
    QTest::newRow("coordinators looked up by their kind; letters in any case, with blanks")
        << QString() << QStringList() << QStringList {u"K4: at "_s, u"K1:ar"_s, u"K2:AT"_s}
        << QStringList {AvisoCoordinador} << QStringList()
        << QStringList {u"Marta Gómez|<Null>|<Null>|<Null>|<Null>"_s,
                        u"Ana Pérez Gil|Calle Mayor 3|Toledo|45001|<Null>"_s}
        << 1;
}

void TestComunicado::personasNoHalladas()
{
    QFETCH(QString, preparacion);
    QFETCH(QStringList, obra);
    QFETCH(QStringList, coordinadores);
    QFETCH(QStringList, avisos);
    QFETCH(QStringList, filasObra);
    QFETCH(QStringList, filasCoordinadores);
    QFETCH(int, filasComunicado);
    if (!preparacion.isEmpty())
        m_entorno->ejecutar(preparacion);
    const QStringList tablas {u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Tmp"_s,
                              u"DirectoresDeEjecucion_Tmp"_s, u"CoordinadoresSS_Tmp"_s};
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    QStringList mostrados;
    // The execution director is the same in all rows, so it shows whether trouble in one list
    // spreads to another.
    const ImpresoComunicado impreso {2,
                                     QString(),
                                     u"Cuenca"_s,
                                     Fecha,
                                     personas(obra),
                                     personas({u"K10"_s}, TipoPersona::Aparejador),
                                     personas(coordinadores)};
    {
        platform::db::Transaction transaccion(conexion);
        // The tables are emptied first, in the same transaction, so whatever is read afterwards
        // was written by this one call.
        datosImpreso::vaciarTablas(conexion, tablas);
        datosComunicado::guardarImpresion(conexion, impreso, [&mostrados](const QString& m) { mostrados.append(m); });
        transaccion.commit();
    }
    conexion.close();
    QCOMPARE(mostrados, avisos);
    // The person tables share their column endings and differ in the prefix: "DIROBRA" and "NOM"
    // make DIROBRANOM. Each row becomes name, address, town, postcode and mail joined by "|".
    const auto filas = [this](const QString& tabla, const QString& prefijo) {
        QStringList texto;
        for (const Row& fila : m_entorno->consultar(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(tabla))) {
            QStringList valores;
            for (const QString& sufijo : {u"NOM"_s, u"DOM"_s, u"MUN"_s, u"CP"_s, u"MAIL"_s})
                valores.append(textoDe(fila.value(prefijo + sufijo)));
            texto.append(valores.join(u'|'));
        }
        return texto;
    };
    QCOMPARE(filas(u"DirectoresObra_Tmp"_s, u"DIROBRA"_s), filasObra);
    QCOMPARE(filas(u"CoordinadoresSS_Tmp"_s, u"COORSS"_s), filasCoordinadores);
    // The other lists go on: the execution director is printed whenever the project exists.
    QCOMPARE(m_entorno->contar(u"DirectoresDeEjecucion_Tmp"_s), filasComunicado);
    if (filasComunicado > 0) {
        QCOMPARE(columna(u"DirectoresDeEjecucion_Tmp"_s, u"DIREJECMAIL"_s), QStringList {u"jorge@lara.es"_s});
    }
    QCOMPARE(m_entorno->contar(u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s), filasComunicado);
}

void TestComunicado::reabrir_conAvisos()
{
    // Works director 6 is added and then deleted from OTROS, which gives one warning. Of the four
    // coordinators added, 1 has no kind, 2 has an unknown one and 4 is stored as an architect
    // without being one: three warnings. Number 10 is accepted with its kind in lower case.
    m_entorno->ejecutar(u"INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (7, 6), (7, 2);"
                        "DELETE FROM OTROS WHERE Codigo_Cli = 6;"
                        "INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES "
                        "(7, 1, NULL), (7, 2, 'XX'), (7, 10, 'at'), (7, 4, 'AR');"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, AvisoObra);
    dialogos->expectMessage(Button::Ok, AvisoCoordinador);
    dialogos->expectMessage(Button::Ok, AvisoCoordinador);
    dialogos->expectMessage(Button::Ok, AvisoCoordinador);
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Comunicado dirección y coordinador'"_s);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Nave industrial"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Fecha->text(), Fecha);
    // Director 6 is skipped without leaving a gap, and the stored order 7, 1, 2 is kept instead of
    // being sorted.
    QCOMPARE(filasLista(ventana->lvw_DirectorObra),
             (QStringList {u"K7|7|Rosa Vidal"_s, u"K1|1|Ana Pérez Gil"_s, u"K2|2|Luis Ruiz"_s}));
    QCOMPARE(filasLista(ventana->lvw_DirectorEjecucion), QStringList {u"K10|10|Jorge Lara"_s});
    // A technical architect stored as "AR" is not an architect: left out with the warning.
    QCOMPARE(filasLista(ventana->lvw_CoordinadorSS),
             (QStringList {u"K4|4|Marta Gómez|AT"_s, u"K10|10|Jorge Lara|at"_s}));
    // The code in column 0 stays hidden and the name in column 1 is what the user sees; filasLista
    // reads both from the model.
    QVERIFY(ventana->lvw_DirectorObra->isColumnHidden(0));
    QVERIFY(!ventana->lvw_DirectorObra->isColumnHidden(1));
    QVERIFY(ventana->lvw_CoordinadorSS->isColumnHidden(2));
    // Right after loading nothing has changed.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::abrirBorrado_avisoYVacio()
{
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    QVERIFY(testsupport::EntornoPrograma::seleccionarFila(*lista, u"K7"_s));
    // The notice is deleted only after its row has been selected, so the list still offers it and
    // the failure comes up when the window tries to load it.
    m_entorno->ejecutar(u"DELETE FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    lista->cmd_Modificar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    // No empty notice is left open for a save to write over the person rows still under the key.
    QVERIFY(!m_entorno->ventana(Ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

// The columns are the starting list, the current row, the answer to the question, the rows that
// remain and the row current afterwards. A row number of -1 means that no row is current.
void TestComunicado::quitar_data()
{
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<int>("actualDespues");
    // Stands for "no question expected". The column holds a plain int, so the real answers are
    // converted from Button and told apart by being zero or more.
    const int sinPregunta = -1;
    QTest::newRow("an empty list: its warning") << QStringList() << -1 << sinPregunta << QStringList() << -1;
    QTest::newRow("no current row: nothing")
        << QStringList {u"K7"_s, u"K1"_s} << -1 << sinPregunta << QStringList {u"K7"_s, u"K1"_s} << -1;
    QTest::newRow("No keeps the row") << QStringList {u"K7"_s, u"K1"_s} << 0 << int(Button::No)
                                      << QStringList {u"K7"_s, u"K1"_s} << 0;
    // Removing row 1 of 7, 1, 2 moves 2 up into its place, so the current row is still number 1
    // but now holds another person.
    QTest::newRow("Yes removes it, the next row becomes current")
        << QStringList {u"K7"_s, u"K1"_s, u"K2"_s} << 1 << int(Button::Yes) << QStringList {u"K7"_s, u"K2"_s} << 1;
    // Row 1 was the last one, so there is none to move up and the selection falls back to row 0.
    QTest::newRow("the last row removed, the one above becomes current")
        << QStringList {u"K7"_s, u"K1"_s} << 1 << int(Button::Yes) << QStringList {u"K7"_s} << 0;
    QTest::newRow("the only row removed") << QStringList {u"K1"_s} << 0 << int(Button::Yes) << QStringList() << -1;
}

void TestComunicado::quitar()
{
    QFETCH(QStringList, lista);
    QFETCH(int, actual);
    QFETCH(int, respuesta);
    QFETCH(QStringList, quedan);
    QFETCH(int, actualDespues);
    // Replaces the fixture's directors with the list of the case, before the window loads them.
    // mid(1) drops the "K", so "K7" is stored as 7.
    m_entorno->ejecutar(u"DELETE FROM DirectoresObra_Impreso"_s);
    for (const QString& clave : lista)
        m_entorno->ejecutar(
            u"INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (7, %1)"_s.arg(clave.mid(1)));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    QTreeView* vista = ventana->lvw_DirectorObra;
    auto* modelo = qobject_cast<ModeloLista*>(vista->model());
    // An invalid index clears the current row, which is the state needed for the case where the
    // click must do nothing.
    vista->setCurrentIndex(actual >= 0 ? modelo->index(actual, 1) : QModelIndex());
    // An empty list has its own warning. A filled list without a current row registers no message
    // at all, so an unexpected dialog would stand out.
    if (lista.isEmpty())
        dialogos->expectMessage(Button::Ok, u"La lista de directores de Obra está vacía"_s);
    else if (respuesta >= 0)
        dialogos->expectMessage(Button(respuesta),
                                u"¿Realmente desea eliminar el director de Obra "_s + modelo->fila(actual).texto(1)
                                    + u"?"_s);
    QTest::mouseClick(ventana->img_BorrarLista.at(0), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QStringList claves;
    for (int i = 0; i < modelo->numeroFilas(); ++i)
        claves.append(testsupport::claveDe(modelo->fila(i)));
    QCOMPARE(claves, quedan);
    // An invalid index is turned into -1 so that it can be compared with the table's number.
    QCOMPARE(vista->currentIndex().isValid() ? vista->currentIndex().row() : -1, actualDespues);
    // The window asks about unsaved changes only if a row was really removed. After a No, or with
    // nothing to remove, it must close without a question.
    if (quedan != lista)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

QTEST_MAIN(TestComunicado)
