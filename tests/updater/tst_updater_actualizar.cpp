/*
 * Runs the whole update on a fresh installation and checks both what the user is told and what is
 * left on disk. The tests follow one pattern: prepare the installation or the update set, run the
 * update, then compare the outcome, the message, the progress texts, the database and the files.
 * Besides the complete run they cover repeated runs, the ways a run can end early, a set with a
 * file missing, an installation with folders missing, and a set that changes while the update is
 * under way. The early ends share one test driven by a table, where a row names the state to
 * prepare and what must come of it.
 */
#include "tests/updater/tst_updater.h"

using namespace pruebasUpdater;

void tst_Updater::actualizar_completa()
{
    Instalacion instalacion;
    // Kept for the comparison further down, which shows that the run did rewrite the database.
    const QByteArray baseAntigua = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    QCOMPARE(resultado.mensaje.text, QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008"));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Información"));
    QCOMPARE(resultado.mensaje.icon, Icon::Information);
    // The complete sequence of 3 + 6 + 1 + 8 + 1 = 19 texts. cambiandoTamano stands at the end of
    // the first group and again at the start of the migration's list, so it is expected twice in a
    // row. The empty text at the end clears the label.
    const QStringList progreso
        = QStringList {QStringLiteral("Iniciando el proceso de actualización..."),
                       QStringLiteral("Realizando copia seguridad de la BD programa..."), cambiandoTamano}
        + progresoDeLaMigracion() + QStringList {QStringLiteral("Realizando copia seguridad Planora...")}
        + progresoDeLosFicheros() + QStringList {QString()};
    QCOMPARE(instalacion.progreso, progreso);

    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    // The copy is the database as it was, made under the same lock as the migration.
    const QString copiaBase = instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"));
    // Version 0 is that of the 2005 database, so the copy was taken before the migration
    // registered the new one.
    QCOMPARE(version(copiaBase), 0);
    const QString referencia = instalacion.datos.filePath(QStringLiteral("referencia.qst"));
    crearBaseAntigua(referencia);
    // The copy is compared by version, schema and rows with a newly made 2005 database, not byte
    // by byte, so the check does not depend on how SQLite lays out the pages of the copy.
    QCOMPARE(volcado(copiaBase), volcado(referencia));
    QVERIFY(baseAntigua != leer(instalacion.baseDatos()));

    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("programa 2005"));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    // The contents alone are not enough: without the execute permission the new program could not
    // be started.
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    // The association's documents go only where the installation lacks them: the practice may
    // have put newer ones in place.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/Incompatibilidades.pdf"))), QByteArray("documento 2005"));
    // The first document is left out because the installation already had it, and it is checked
    // just above.
    for (const QString& documento : documentos.mid(1))
        QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/") + documento)), "nuevo " + documento.toUtf8());
    // Nothing temporary is left beside the replaced files.
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// Copies of the old version left by an earlier run are the only ones there may be: a later run
// keeps them and makes its own beside them.
void tst_Updater::actualizar_conservaCopiasAnteriores()
{
    Instalacion instalacion;
    // Plain text instead of a real database and program, so that these copies cannot be confused
    // with one that a run makes.
    QVERIFY(escribir(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst")), "copia de la base de 2005"));
    QVERIFY(escribir(instalacion.en(QStringLiteral("Logs/Planora_2008")), "copia del programa de 2005"));

    // The first run finds the plain names taken and uses the suffix _2; the second finds that
    // taken too and uses _3.
    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);
    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))), QByteArray("copia de la base de 2005"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("copia del programa de 2005"));
    // The numbers show what state each run found. The first copied the 2005 database, version 0,
    // and the second the one already migrated. The program copies below follow the same pattern,
    // 2005 in _2 and 2008 in _3.
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008_2.qst"))), 0);
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008_3.qst"))), versionEsquema);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008_2"))), QByteArray("programa 2005"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008_3"))), QByteArray("programa 2008"));
}

void tst_Updater::actualizar_terminaSinCambiarNada_data()
{
    QTest::addColumn<int>("preparacion");
    QTest::addColumn<int>("fin");
    // Read in two ways by the test: as a regular expression when the end is Fin::Error, and as the
    // exact text for the other ends. That is why the error rows escape their dots and brackets.
    QTest::addColumn<QString>("mensaje");
    // Compared with the last texts of the run, so a row for a late failure can leave out the long
    // list before them.
    QTest::addColumn<QStringList>("progreso");
    QTest::addColumn<bool>("migrada");

    const QString sinIni = QStringLiteral("No se ha encontrado el fichero 'inicio.ini' necesario para poder actualizar "
                                          "el programa.\nPor favor, inténtelo de nuevo. En caso de obtener el mismo "
                                          "resultado póngase en contacto con el Soporte Técnico del programa");
    const QString sinBase = QStringLiteral("No se ha podido localizar la base de datos del programa en la ruta "
                                           "indicada.\nPor favor, inténtelo de nuevo. En caso de obtener el mismo "
                                           "resultado póngase en contacto con el Soporte Técnico del programa");
    const QStringList iniciando {QStringLiteral("Iniciando el proceso de actualización...")};
    // The closing empty text belongs to a run that had begun to show progress and then failed: the
    // label is cleared.
    const QStringList copiando
        = iniciando + QStringList {QStringLiteral("Realizando copia seguridad de la BD programa..."), QString()};
    const int aviso = int(Fin::SinBaseDatos);
    // Ends the pattern of the error rows. Anchored with $, it requires the assurance that nothing
    // was changed to be the last thing the message says.
    const QString nada = QStringLiteral("No se ha cambiado nada: ni la base de datos ni los ficheros del programa\\.$");
    const int error = int(Fin::Error);

    QTest::newRow("no inicio.ini: the label is not touched")
        << int(SinIni) << int(Fin::SinIni) << sinIni << QStringList() << false;
    QTest::newRow("inicio.ini without the database folder")
        << int(IniSinRuta) << aviso << sinBase << iniciando << false;
    // The working folder is the one that holds the database, so an empty path taken as "here"
    // would find it. The run has to refuse the path instead.
    QTest::newRow("empty folder, a database in the working folder")
        << int(RutaVacia) << aviso << sinBase << iniciando << false;
    // Same idea with a relative path: seen from the working folder it does lead to the database,
    // and still it must not be accepted.
    QTest::newRow("relative folder naming the database from the working folder")
        << int(RutaRelativa) << aviso << sinBase << iniciando << false;
    // The fixture's own path differs from this one by the final slash alone, so that slash is what
    // decides between this warning and a normal run.
    QTest::newRow("folder without its closing separator")
        << int(RutaSinSeparador) << aviso << sinBase << iniciando << false;
    QTest::newRow("no database in the folder") << int(SinBaseDatos) << aviso << sinBase << iniciando << false;
    QTest::newRow("no Logs folder: the copy fails")
        << int(SinLogs) << error << "^Ha ocurrido el siguiente error: .*Logs.* \\(Línea: 140\\)\n" + nada << copiando
        << false;
    QTest::newRow("database held by another connection")
        << int(BaseBloqueada) << error
        << "^No se ha podido actualizar el programa porque su base de datos está abierta en otro puesto de trabajo: "
           "cierre el programa en todos los puestos y vuelva a ejecutar la actualización\\.\n"
            + nada
        << copiando << false;
    QTest::newRow("a text file under the database's name")
        << int(NoEsBaseDatos) << error << "^Ha ocurrido el siguiente error: .* \\(Línea: 200\\)\n" + nada << copiando
        << false;
    // SQLite would open a file of zero bytes as a new, empty database. The run has to turn it down
    // all the same and say that it is not a database.
    QTest::newRow("an empty file under the database's name")
        << int(FicheroVacio) << error
        << "^Ha ocurrido el siguiente error: .*no es una base de datos.* \\(Línea: 200\\)\n" + nada << copiando
        << false;
    QTest::newRow("a damaged database is neither copied nor migrated: said in one sentence, the report logged")
        << int(BaseDanada) << error
        << "^No se ha podido actualizar el programa porque su base de datos está dañada: restaure una copia de "
           "seguridad desde el programa y vuelva a ejecutar la actualización\\.\n"
            + nada
        << copiando << false;
    QTest::newRow("a full disk: said in one sentence")
        << int(DiscoLleno) << error
        << "^No se ha podido actualizar el programa porque el disco está lleno: libere espacio en él y vuelva a "
           "ejecutar la actualización\\.\n"
            + nada
        << copiando << false;
    // Found by the check that the database takes writes, before its copy is made.
    QTest::newRow("a read-only folder: said in one sentence")
        << int(SoloLectura) << error
        << "^No se ha podido actualizar el programa porque su carpeta o su base de datos son de solo lectura: pida "
           "permiso de escritura en ellas y vuelva a ejecutar la actualización\\.\n"
            + nada
        << iniciando + QStringList {QString()} << false;
    // The migration is undone with it, so that the old program finds the database it knows.
    QTest::newRow("the program file cannot be replaced, after the migration")
        << int(ProgramaNoSustituible) << error << "^Ha ocurrido el siguiente error: .* \\(Línea: 1540\\)\n" + nada
        << QStringList {QStringLiteral("Actualizando Planora..."), QString()} << false;
}

// Each way the run ends early: its message, the progress texts it showed (for the later failures
// the last ones), and the database untouched to the byte when nothing ran on it.
void tst_Updater::actualizar_terminaSinCambiarNada()
{
    QFETCH(int, preparacion);
    QFETCH(int, fin);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, progreso);
    QFETCH(bool, migrada);

    Instalacion instalacion;
    const QString ruta = QStringLiteral("[BD]\nruta=%1\n");
    // Two cases change the working folder of the whole process. It is put back straight after the
    // run, before any check that could leave the function, so the following tests are not
    // affected.
    const QString anterior = QDir::currentPath();
    // These three are filled just in the cases that need them, but declared outside the switch so
    // that they last through the run. The transaction comes after the connection it uses, and so
    // is destroyed before it.
    std::optional<Connection> otra;
    std::optional<testsupport::InjectedFaults> disco;
    std::optional<platform::db::Transaction> transaccion;
    switch (Preparacion(preparacion)) {
    case SinIni:
        QVERIFY(QFile::remove(instalacion.programa.iniPath()));
        break;
    case IniSinRuta:
        // The section is there, and so is a key that begins with "ruta", but not the key "ruta"
        // itself. A search by prefix would be caught here.
        QVERIFY(instalacion.programa.writeIni("[Opciones]\ninicio=1\n[BD]\nruta_instalacion=/\n"));
        break;
    case RutaVacia:
        QVERIFY(instalacion.programa.writeIni(ruta.arg(QString()).toUtf8()));
        QDir::setCurrent(instalacion.datos.path());
        break;
    case RutaRelativa:
        QVERIFY(instalacion.programa.writeIni(ruta.arg(QDir(instalacion.datos.path()).dirName() + u'/').toUtf8()));
        QDir::setCurrent(instalacion.datos.path() + QStringLiteral("/.."));
        break;
    case RutaSinSeparador:
        QVERIFY(instalacion.programa.writeIni(ruta.arg(instalacion.datos.path()).toUtf8()));
        break;
    case SinBaseDatos:
        QVERIFY(QFile::rename(instalacion.baseDatos(), instalacion.baseDatos() + QStringLiteral(".otra")));
        break;
    case SinLogs:
        QVERIFY(QDir(instalacion.en(QStringLiteral("Logs"))).removeRecursively());
        break;
    case BaseBloqueada:
        otra.emplace();
        otra->open(platform::db::connectionStringFor(instalacion.baseDatos()));
        transaccion.emplace(*otra);
        // Writing inside the open transaction makes SQLite keep its lock on the file until the
        // transaction ends. Setting IVA to itself leaves the data as they were.
        otra->execute(QStringLiteral("UPDATE Config SET IVA = IVA"));
        break;
    case NoEsBaseDatos:
        // 30 bytes repeated 200 times make 6000, far more than the 100 bytes of an SQLite header,
        // so the file is refused for its contents and not for being too short.
        QVERIFY(escribir(instalacion.baseDatos(), QByteArray("Esto no es una base de datos.\n").repeated(200)));
        break;
    case FicheroVacio:
        QVERIFY(escribir(instalacion.baseDatos(), QByteArray()));
        break;
    // The damage is done to a table added for the purpose, so the tables that the program uses are
    // not the ones aimed at. The connection is closed before the file is altered from outside.
    case BaseDanada: {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(instalacion.baseDatos()));
        conexion.executeScript(QStringLiteral("CREATE TABLE Notas (Texto TEXT); INSERT INTO Notas VALUES ('a'); "
                                              "INSERT INTO Notas VALUES ('b');"));
        conexion.close();
        QVERIFY(testsupport::damageTable(instalacion.baseDatos(), QStringLiteral("Notas")));
        break;
    }
    case DiscoLleno:
        // Set up after the fixture has written its files, so the simulated fault meets the update
        // and not the preparation.
        disco.emplace(testsupport::InjectedFaults::Disk::Full);
        break;
    case SoloLectura:
        disco.emplace(testsupport::InjectedFaults::Disk::ReadOnly);
        break;
    case ProgramaNoSustituible:
        // A folder under the program's name cannot be replaced by a file.
        QVERIFY(QFile::remove(instalacion.en(nombrePrograma)));
        QVERIFY(QDir(instalacion.carpeta()).mkdir(nombrePrograma));
        break;
    }
    // Read after the preparation, because the run must leave the file as it found it, damaged or
    // empty as it may be. With no database both reads give an empty array.
    const QByteArray base = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();
    QDir::setCurrent(anterior);
    // Ends the other connection's transaction, and then the simulated disk fault, before the
    // checks look at the files.
    transaccion.reset();
    disco.reset();
    // What SQLite said goes to the log: for a damaged database, what its integrity check found.
    if (Preparacion(preparacion) == BaseDanada)
        QVERIFY(leer(instalacion.en(QStringLiteral("Logs/Log.txt"))).contains("dañada"));

    QCOMPARE(int(resultado.fin), fin);
    // Error messages may carry details that vary from one machine to another, such as paths, so
    // they are matched by pattern. The warnings are fixed texts and must be equal.
    if (resultado.fin == Fin::Error) {
        QVERIFY2(QRegularExpression(mensaje).match(resultado.mensaje.text).hasMatch(),
                 qPrintable(resultado.mensaje.text));
        QCOMPARE(resultado.mensaje.title, QStringLiteral("Error"));
        QCOMPARE(resultado.mensaje.icon, Icon::Critical);
    } else {
        QCOMPARE(resultado.mensaje.text, mensaje);
        QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
        QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    }
    // Takes as many texts from the end as the row expects. With 12 shown and 2 expected, mid
    // starts at 10.
    QCOMPARE(instalacion.progreso.mid(instalacion.progreso.size() - progreso.size()), progreso);
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
    if (migrada) {
        QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
        return;
    }
    // Byte equality also holds for the failure that comes after the migration: undoing it has to
    // bring back the very same file, not just the same rows. The copy in "Logs" must be gone as
    // well.
    QCOMPARE(leer(instalacion.baseDatos()), base);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    // In the excluded case a folder stands under the program's name, so there is no file to read.
    if (Preparacion(preparacion) != ProgramaNoSustituible)
        QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
}

void tst_Updater::actualizar_faltaUnFichero()
{
    Instalacion instalacion;
    // The manifest was written before and still lists the file. In the order of installation the
    // program, the empty document and four other documents come ahead of it, so a run that checked
    // files while copying would already have changed the installation.
    QVERIFY(QFile::remove(instalacion.nuevo(QStringLiteral("LC_DireccionObra.pdf"))));

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::FaltaFichero);
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("No se ha podido localizar el fichero LC_DireccionObra.pdf en los "
                            "ficheros extraídos.\nPor favor, inténtelo de nuevo para "
                            "actualizar correctamente el programa"));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    // The update set is checked before anything is changed.
    QCOMPARE(instalacion.progreso, QStringList {QStringLiteral("Iniciando el proceso de actualización...")});
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    // The one document present from the start keeps its old text, and none of the others may have
    // appeared.
    for (const QString& documento : documentos) {
        const QString destino = instalacion.en(QStringLiteral("Documentos/") + documento);
        if (documento == QStringLiteral("Incompatibilidades.pdf"))
            QCOMPARE(leer(destino), QByteArray("documento 2005"));
        else
            QVERIFY2(!QFileInfo::exists(destino), qPrintable(destino));
    }
}

// An installation without the program file and without two of its folders. There is no old program
// to keep, so neither the progress text of its copy nor the copy itself may appear, and the run
// still has to end well.
void tst_Updater::actualizar_creaCarpetasSinCopiaDelPrograma()
{
    Instalacion instalacion;
    QVERIFY(QFile::remove(instalacion.en(nombrePrograma)));
    QVERIFY(QDir(instalacion.en(QStringLiteral("Contratos"))).removeRecursively());
    QVERIFY(QDir(instalacion.en(QStringLiteral("Documentos"))).removeRecursively());

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QVERIFY(!instalacion.progreso.contains(QStringLiteral("Realizando copia seguridad Planora...")));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Planora_2008"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    // There was no old file whose permissions could have been carried over, so the execute
    // permission has to be given by the update itself.
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    // The last document of the list: the folder was made again and filled to the end.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/LC_ProyectoDemolicion.pdf"))),
             QByteArray("nuevo LC_ProyectoDemolicion.pdf"));
}

// The set's files are read once, before anything changes: a file replaced in the set after that
// (here once the database has been copied into "Logs") is not what gets installed.
void tst_Updater::actualizar_instalaLoComprobado()
{
    Instalacion instalacion;
    const QString copiaBase = instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"));
    const QStringList cambiados {nombrePrograma, QStringLiteral("Vacio.rtf"), QStringLiteral("LC_DireccionObra.pdf")};
    bool cambiado = false;
    // The progress callback serves as a way into the middle of the run. It does nothing until the
    // copy of the database exists, then rewrites three files of the set once. The flag keeps later
    // texts from doing it again.
    const auto cambiarElConjunto = [&](const QString&) {
        if (cambiado || !QFileInfo::exists(copiaBase))
            return;
        cambiado = true;
        for (const QString& nombre : cambiados)
            QVERIFY(escribir(instalacion.nuevo(nombre), "cambiado tras comprobarlo", ejecutable));
    };

    // Calls the function directly because the fixture's own method passes a callback that just
    // records the texts.
    const auto resultado
        = modActualizacion::actualizar(instalacion.carpeta(), instalacion.actualizador.path(), cambiarElConjunto);

    // Without this check the test would also pass if the callback had never found its moment, and
    // then nothing would have been tried.
    QVERIFY(cambiado);
    QCOMPARE(resultado.fin, Fin::Correcto);
    // Shows that the set on disk did change, so the old contents found in the installation below
    // can come just from what was read earlier.
    QCOMPARE(leer(instalacion.nuevo(nombrePrograma)), QByteArray("cambiado tras comprobarlo"));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/LC_DireccionObra.pdf"))),
             QByteArray("nuevo LC_DireccionObra.pdf"));
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}
