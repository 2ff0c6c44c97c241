#include "tests/lists/tst_frmBuscarSeleccionar.h"

using namespace pruebasSeleccionar;

void TestBuscarSeleccionar::devolucion_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QStringList>("despues");
    QTest::addColumn<QString>("mensaje");

    const auto fila = [](const char* nombre, const char* clave, const char* tipo, const char* origen, int indice,
                         const char* ventana, const QStringList& antes, const char* elegida, const QStringList& despues,
                         const char* mensaje = "") {
        QTest::newRow(nombre) << clave << tipo << origen << indice << ventana << antes << elegida << despues
                              << QString::fromUtf8(mensaje);
    };

    for (const char* impreso : {"A1", "A2", "A5", "B2"}) {
        const QByteArray nombre = QByteArray("project into ") + impreso;
        const QByteArray clave = QByteArray("SELECCIONAR_EN_IMPRESO_") + impreso;
        const QByteArray ventana = QByteArray("frmDatosImpreso_") + impreso;
        fila(nombre.constData(), clave.constData(), "PROYECTOS_A", "", 0, ventana.constData(), {}, "K2",
             {"txt_Proyecto=Reforma de ÁTICO", "txt_CodProyecto=2"});
    }
    fila("project into A3", "SELECCIONAR_EN_IMPRESO_A3", "PROYECTOS_A", "FRMDATOSIMPRESOA3_PROYECTO", 0,
         "frmDatosImpreso_A3", {}, "K3", {"txt_Proyecto=Nave 50% industrial", "txt_CodProyecto=3"});
    fila("project with visa date into A4", "SELECCIONAR_EN_IMPRESO_A4", "PROYECTOS_A", "", 0, "frmDatosImpreso_A4", {},
         "K1", {"txt_Proyecto=Vivienda unifamiliar", "msk_FechaVisado=05/03/2004", "txt_CodProyecto=1"});
    fila("project without visa date empties the A4 date", "SELECCIONAR_EN_IMPRESO_A4", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_A4", {"msk_FechaVisado=01/01/2001"}, "K3",
         {"txt_Proyecto=Nave 50% industrial", "msk_FechaVisado=__/__/____", "txt_CodProyecto=3"});
    fila("project without visa date empties the CSS date", "SELECCIONAR_EN_IMPRESO_CSS", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_CSS", {"msk_FechaVisado=01/01/2001"}, "K3",
         {"txt_Proyecto=Nave 50% industrial", "msk_FechaVisado=__/__/____", "txt_CodProyecto=3"});
    fila("end-of-works date", "SELECCIONAR_EN_IMPRESO_CERTIFICADO", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_CertificadoFinObra", {}, "K2",
         {"txt_Proyecto=Reforma de ÁTICO", "msk_FechaFinObra=05/03/2008", "txt_CodProyecto=2"});
    fila("no end-of-works date keeps the box", "SELECCIONAR_EN_IMPRESO_CERTIFICADO", "PROYECTOS_A", "", 0,
         "frmDatosImpreso_CertificadoFinObra", {"msk_FechaFinObra=07/07/2007"}, "K1",
         {"txt_Proyecto=Vivienda unifamiliar", "txt_CodProyecto=1"});
    fila("reference cost into use row 4", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "FRMDATOSIMPRESOA3_USO_4", 4,
         "frmDatosImpreso_A3", {"txt_Usos_2=otro uso", "txt_Cr_2=2,0000"}, "KC1",
         {"txt_Usos_3=Unifamiliar aislada", "txt_Ct_3=1,50", "txt_Cc_3=1,25", "txt_Cr_3=1,0000"});
    fila("a Cr already typed stays", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "", 1, "frmDatosImpreso_A3",
         {"txt_Cr_0=0,9500"}, "KC10", {"txt_Usos_0=Local_comercial", "txt_Ct_0=1.234,50", "txt_Cc_0=1,00"});
    fila("a cost without Cc empties the box", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "", 6, "frmDatosImpreso_A3",
         {"txt_Cc_5=5,00", "txt_Cr_5=   "}, "KC2",
         {"txt_Usos_5=Nave", "txt_Ct_5=0,80", "txt_Cc_5=", "txt_Cr_5=1,0000"});
    fila("a use row outside 1 to 6 writes nothing", "SELECCIONAR_EN_IMPRESO_A3", "COSTES", "", 7, "frmDatosImpreso_A3",
         {}, "KC1", {});
    fila("fee invoice project", "SELECCIONAR_EN_IMPRESO_B1_B3_B4", "PROYECTOS_A", "FRMDATOSIMPRESOB1B3B4_PROYECTO", 0,
         "frmDatosImpreso_B1_B3_B4", {}, "K4", {"txt_Proyecto=Local", "txt_CodProyecto=4"});
    fila("fee invoice issuer, a company without trailing blank", "SELECCIONAR_EN_IMPRESO_B1_B3_B4", "ARQUITECTOS",
         "FRMDATOSIMPRESOB1B3B4_EMISOR", 0, "frmDatosImpreso_B1_B3_B4", {}, "K3",
         {"txt_Emisor=Estudio 100% Arquitectura", "txt_CodEmisor=3"});
    fila("perceptor", "SELECCIONAR_EN_IMPRESO_B4", "ARQUITECTOS", "FRMDATOSIMPRESOB4_PERCEPTOR", 0,
         "frmDatosImpreso_B4", {}, "K1", {"txt_Perceptor=José MUÑOZ García", "txt_CodPerceptor=1"});
    fila("payer", "SELECCIONAR_EN_IMPRESO_B4", "CLIENTES", "FRMDATOSIMPRESOB4_PAGADOR", 0, "frmDatosImpreso_B4", {},
         "K1", {"txt_Pagador=María Muñoz", "txt_CodPagador=1"});
    fila("own certificate perceptor, a contractor", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "CONTRATISTAS",
         "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", 0, "frmDatosImpreso_B4_Propio", {"txt_TipoPerceptor=CO"}, "K9",
         {"txt_Perceptor=Obras García e Hijos", "txt_CodPerceptor=9"});
    fila("own certificate perceptor, a client without surname", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "CLIENTES",
         "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", 0, "frmDatosImpreso_B4_Propio", {}, "K3",
         {"txt_Perceptor=Pedro", "txt_CodPerceptor=3"});
    fila("own certificate perceptor, a technical architect", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "APAREJADORES",
         "FRMDATOSIMPRESOB4_PROPIO_PERCEPTOR", 0, "frmDatosImpreso_B4_Propio", {}, "K6",
         {"txt_Perceptor=Lucía Núñez", "txt_CodPerceptor=6"});
    fila("own certificate payer", "SELECCIONAR_EN_IMPRESO_B4_PROPIO", "ARQUITECTOS", "FRMDATOSIMPRESOB4_PROPIO_PAGADOR",
         0, "frmDatosImpreso_B4_Propio", {}, "K2", {"txt_Pagador=ana o'neill", "txt_CodPagador=2"});
    fila("free-text certificate architect", "SELECCIONAR_EN_IMPRESO_CERTIFICADO_ARQ", "ARQUITECTOS",
         "FRMDATOSIMPRESO_CERTIFICADO", 0, "frmDatosImpreso_Certificado", {}, "K5",
         {"txt_NomArq=Robert'); DROP TABLE OTROS;-- Tables", "txt_CodArq=5"});
    fila("site-direction notice project", "SELECCIONAR_EN_IMPRESO_CDC", "PROYECTOS_A", "FRMDATOSIMPRESOCDC_PROYECTO", 0,
         "frmDatosImpreso_ComunicadoDireccionCoordinador", {}, "K4", {"txt_Proyecto=Local", "txt_CodProyecto=4"});
    fila("project coordinator", "SELECCIONAR_EN_PROYECTOS", "COORDINADOR_SS", "FRMPROYECTO_COORDINADOR", 0,
         "frmProyecto", {}, "K1", {"lbl_CodCoordinadorSyS=1", "txt_CoordinadorSyS=José MUÑOZ García"});
    fila("client without representative empties the representative", "SELECCIONAR_EN_PROYECTOS", "CLIENTES",
         "FRMPROYECTO_CLIENTE", 0, "frmProyecto",
         {"lbl_CodRepresentante=7", "lbl_NIFRepresentante=x", "txt_Representante=Antiguo",
          "txt_RepresentacionOstentada=Apoderado"},
         "K1",
         {"lbl_CodCliente=1", "lbl_NIFCliente=44444444A", "txt_Cliente=María Muñoz",
          "lbl_CodRepresentante=", "lbl_NIFRepresentante=", "txt_Representante=", "txt_RepresentacionOstentada="});
    fila("client with representative", "SELECCIONAR_EN_PROYECTOS", "CLIENTES", "FRMPROYECTO_CLIENTE", 0, "frmProyecto",
         {}, "K2",
         {"lbl_CodCliente=2", "lbl_NIFCliente=B11111111", "txt_Cliente=Empresa S.L.", "lbl_CodRepresentante=1",
          "lbl_NIFRepresentante=66666666Q", "txt_Representante=Luis Gómez",
          "txt_RepresentacionOstentada=Administrador"});
    fila("client marked without representative", "SELECCIONAR_EN_PROYECTOS", "CLIENTES", "FRMPROYECTO_CLIENTE", 0,
         "frmProyecto", {"txt_Representante=Antiguo"}, "K3",
         {"lbl_CodCliente=3", "lbl_NIFCliente=123456", "txt_Cliente=Pedro", "txt_Representante="});
    fila("client whose representative is missing keeps the old one", "SELECCIONAR_EN_PROYECTOS", "CLIENTES",
         "FRMPROYECTO_CLIENTE", 0, "frmProyecto", {"txt_Representante=Antiguo", "lbl_CodRepresentante=7"}, "K4",
         {"lbl_CodCliente=4", "lbl_NIFCliente=55512345X", "txt_Cliente=Juan O'Brien"},
         "No se han podido cargar los datos del representante del cliente seleccionado");
    fila("settings architect 2 leaves the contact data", "SELECCIONAR_EN_CONFIGURACION", "ARQUITECTOS_SIMPLE",
         "FRMCONFIGURACION_ARQUITECTO_2", 2, "frmConfiguracion", {}, "K1",
         {"txt_CodArq_2=1", "txt_Arquitecto_2=José MUÑOZ García", "txt_NumColegiado_2=123"});
    fila("settings architect 1 without company gives the contact data", "SELECCIONAR_EN_CONFIGURACION",
         "ARQUITECTOS_SIMPLE", "FRMCONFIGURACION_ARQUITECTO_1", 1, "frmConfiguracion", {"txt_Fax=1"}, "K1",
         {"txt_CodArq_1=1", "txt_Arquitecto_1=José MUÑOZ García", "txt_NumColegiado_1=123",
          "txt_Domicilio=Calle Mayor, 1", "txt_NIF=12345678Z", "txt_CodigoPostal=05001", "txt_Municipio=Ávila",
          "txt_Provincia=ÁVILA", "txt_Telefono=920000001", "txt_Fax=920000002", "txt_Movil=600000001",
          "txt_CorreoElectronico=jose@example.es"});
    fila("settings architect 1 with a company named", "SELECCIONAR_EN_CONFIGURACION", "ARQUITECTOS_SIMPLE",
         "FRMCONFIGURACION_ARQUITECTO_1", 1, "frmConfiguracion", {"txt_Sociedad=Estudio", "txt_Domicilio=Sede"}, "K2",
         {"txt_CodArq_1=2", "txt_Arquitecto_1=ana o'neill", "txt_NumColegiado_1=12"});
    fila("settings company overwrites the contact data, Null as empty", "SELECCIONAR_EN_CONFIGURACION",
         "ARQUITECTOS_SOCIEDAD", "FRMCONFIGURACION_SOCIEDAD_PROFESIONAL", 0, "frmConfiguracion",
         {"txt_Fax=1", "txt_Movil=2"}, "K3",
         {"txt_CodSoc=3", "txt_Sociedad=Estudio 100% Arquitectura", "txt_NumRegistro=45", "txt_Domicilio=Gran Vía 10",
          "txt_NIF=B12345674", "txt_CodigoPostal=28013", "txt_Municipio=Madrid", "txt_Provincia=Madrid",
          "txt_Telefono=910000000", "txt_Fax=", "txt_Movil=", "txt_CorreoElectronico=estudio@example.es"});
    fila("settings slot outside 1 to 4 writes nothing", "SELECCIONAR_EN_CONFIGURACION", "ARQUITECTOS_SIMPLE", "", 5,
         "frmConfiguracion", {}, "K1", {});
}

void TestBuscarSeleccionar::devolucion()
{
    QFETCH(QString, clave);
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(int, indice);
    QFETCH(QString, ventana);
    QFETCH(QStringList, antes);
    QFETCH(QString, fila);
    QFETCH(QStringList, despues);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    QWidget* destino = ventanasFalsas::abrir(*m_menu, ventana);
    const QMap<QString, QString> previos = pares(antes);
    for (auto it = previos.cbegin(); it != previos.cend(); ++it)
        ventanasFalsas::escribir(destino, it.key(), it.value());
    QMap<QString, QString> esperados;
    for (const QString& control : ventanasFalsas::controlesDe(ventana)) {
        if (!control.startsWith(QLatin1String("lvw_")))
            esperados.insert(control, ventanasFalsas::texto(destino, control));
    }
    esperados.insert(pares(despues));

    frmBuscarSeleccionar* lista = abrirLista(tipoLista, clave, origen, qint16(indice), destino);
    elegir(lista, fila);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    lista->cmd_Seleccionar->click();

    // Every control holds what the branch wrote, and nothing else of the window changed.
    for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
        QCOMPARE(it.key() + u'=' + ventanasFalsas::texto(destino, it.key()), it.key() + u'=' + it.value());
    QVERIFY(!abierta());
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::devolucionPorNombreDeVentana()
{
    // An opener that gives no destination is served by the open window the selection key names.
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A2"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"));
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_CodProyecto")), QStringLiteral("1"));
    QVERIFY(!abierta());
}

void TestBuscarSeleccionar::ventanaCerradaNoRecibeNada()
{
    ScopedDialogs dialogos;
    QPointer<QWidget> destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A2"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"), {}, 0, destino);
    qobject_cast<QMdiSubWindow*>(destino->parentWidget())->close();
    QTRY_VERIFY(!destino);
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // No window is made to receive it, and the pick list has nothing more to serve.
    QVERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_A2")));
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::autores()
{
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    ModeloLista& arquitectos = ventanasFalsas::lista(proyecto, QStringLiteral("lvw_Arquitectos"));
    arquitectos.agregarFila({QStringLiteral("K1"), {"José MUÑOZ García", "123", "50,00", "SI"}});
    arquitectos.agregarFila({QStringLiteral("K2"), {"ana o'neill", "12", "25,00", "NO"}});
    arquitectos.agregarFila({QStringLiteral("K3"), {"Estudio 100% Arquitectura", "45", "25,00", "NO"}});
    ventanasFalsas::lista(proyecto, QStringLiteral("lvw_CodigosArquitectos")).agregarFila({"K1", {"1"}});

    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                     QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    // The project window ticks its present authors; the user changes them.
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K1")), true);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K1")), false);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K2")), true);
    lista->modelo().marcar(lista->modelo().posicion(QStringLiteral("K10")), true);
    lista->cmd_Seleccionar->click();

    // In the order of the list: Álvarez before o'neill.
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")),
             QStringLiteral("Ángel Álvarez, ana o'neill"));
    ModeloLista& codigos = ventanasFalsas::lista(proyecto, QStringLiteral("lvw_CodigosArquitectos"));
    QCOMPARE(codigos.numeroFilas(), 2);
    QCOMPARE(codigos.fila(0).clave, QStringLiteral("K10"));
    QCOMPARE(codigos.fila(0).texto(0), QStringLiteral("10"));
    QCOMPARE(codigos.fila(1).clave, QStringLiteral("K2"));
    // An unticked author stops being one; an author outside the project's architects is not added.
    QCOMPARE(arquitectos.fila(0).texto(3), QStringLiteral("NO"));
    QCOMPARE(arquitectos.fila(1).texto(3), QStringLiteral("SI"));
    QCOMPARE(arquitectos.fila(2).texto(3), QStringLiteral("NO"));
    QCOMPARE(arquitectos.numeroFilas(), 3);
    QVERIFY(!abierta());

    // With no row ticked the project has no authors.
    lista = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")), QString());
    QCOMPARE(codigos.numeroFilas(), 0);
    QCOMPARE(arquitectos.fila(1).texto(3), QStringLiteral("NO"));
}

void TestBuscarSeleccionar::aparejadoresYContratistas()
{
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("APAREJADORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                                             QStringLiteral("FRMPROYECTO_APAREJADOR"), 0, proyecto);
    QVERIFY(lista->conCasillas());
    for (const char* clave : {"K6", "K7"})
        lista->modelo().marcar(lista->modelo().posicion(QString::fromLatin1(clave)), true);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_ClaveAparejador")), QStringLiteral("7,6"));
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_CodAparejador")), QStringLiteral("301,300"));
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_Aparejador")),
             QStringLiteral("Óscar Martín, Lucía Núñez"));

    lista = abrirLista(QStringLiteral("CONTRATISTAS"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_CONSTRUCTOR"), 0, proyecto);
    for (const char* clave : {"K9", "K8"})
        lista->modelo().marcar(lista->modelo().posicion(QString::fromLatin1(clave)), true);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_CodConstructor")), QStringLiteral("8,9"));
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_Constructor")),
             QStringLiteral("Construcciones Ñandú, Obras García e Hijos"));

    // No row ticked empties them.
    lista = abrirLista(QStringLiteral("APAREJADORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_APAREJADOR"), 0, proyecto);
    lista->cmd_Seleccionar->click();
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("lbl_ClaveAparejador")), QString());
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_Aparejador")), QString());
}

void TestBuscarSeleccionar::duplicados_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tipoLista");
    QTest::addColumn<QString>("origen");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("listaDestino");
    QTest::addColumn<QString>("presente");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("nueva");

    QTest::newRow("architect already in the project, other capitals")
        << "SELECCIONAR_EN_PROYECTOS"
        << "ARQUITECTOS"
        << "FRMPROYECTO_ARQUITECTO"
        << "frmProyecto"
        << "lvw_Arquitectos"
        << "k2"
        << "K2"
        << "El arquitecto seleccionado ya se encuentra incluido en la lista de arquitectos del proyecto"
        << QStringList();
    QTest::newRow("new architect of the project: name, number, no share, not an author")
        << "SELECCIONAR_EN_PROYECTOS"
        << "ARQUITECTOS"
        << "FRMPROYECTO_ARQUITECTO"
        << "frmProyecto"
        << "lvw_Arquitectos"
        << "K2"
        << "K1"
        << "" << QStringList {"José MUÑOZ García", "123", "", "NO"};
    QTest::newRow("works director already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "ARQUITECTOS"
        << "FRMDATOSIMPRESOCDC_DIRECTOROBRA"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_DirectorObra"
        << "K1"
        << "K1"
        << "El arquitecto seleccionado ya se encuentra incluido en la lista de directores de Obra del impreso"
        << QStringList();
    QTest::newRow("new works director") << "SELECCIONAR_EN_IMPRESO_CDC"
                                        << "ARQUITECTOS"
                                        << "FRMDATOSIMPRESOCDC_DIRECTOROBRA"
                                        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
                                        << "lvw_DirectorObra"
                                        << "K3"
                                        << "K1"
                                        << "" << QStringList {"1", "José MUÑOZ García"};
    QTest::newRow("architect coordinator already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "ARQUITECTOS"
        << "FRMDATOSIMPRESOCDC_COORDINADOR"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_CoordinadorSS"
        << "K2"
        << "K2"
        << "El arquitecto seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad y Salud de "
           "obra del impreso"
        << QStringList();
    QTest::newRow("architect coordinator, kind AR") << "SELECCIONAR_EN_IMPRESO_CDC"
                                                    << "ARQUITECTOS"
                                                    << "FRMDATOSIMPRESOCDC_COORDINADOR"
                                                    << "frmDatosImpreso_ComunicadoDireccionCoordinador"
                                                    << "lvw_CoordinadorSS"
                                                    << "K6"
                                                    << "K2"
                                                    << "" << QStringList {"2", "ana o'neill", "AR"};
    QTest::newRow("technical architect coordinator already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "APAREJADORES"
        << "FRMDATOSIMPRESOCDC_COORDINADOR"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_CoordinadorSS"
        << "K6"
        << "K6"
        << "El arquitecto técnico seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad y "
           "Salud del impreso"
        << QStringList();
    QTest::newRow("technical architect coordinator, kind AT") << "SELECCIONAR_EN_IMPRESO_CDC"
                                                              << "APAREJADORES"
                                                              << "FRMDATOSIMPRESOCDC_COORDINADOR"
                                                              << "frmDatosImpreso_ComunicadoDireccionCoordinador"
                                                              << "lvw_CoordinadorSS"
                                                              << "K2"
                                                              << "K7"
                                                              << "" << QStringList {"7", "Óscar Martín", "AT"};
    QTest::newRow("execution director already there")
        << "SELECCIONAR_EN_IMPRESO_CDC"
        << "APAREJADORES"
        << "FRMDATOSIMPRESOCDC_DIRECTOREJECUCIONOBRA"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << "lvw_DirectorEjecucion"
        << "K6"
        << "K6"
        << "El arquitecto técnico seleccionado ya se encuentra incluido en la lista de directores de ejecución de la "
           "Obra del impreso"
        << QStringList();
}

void TestBuscarSeleccionar::duplicados()
{
    QFETCH(QString, clave);
    QFETCH(QString, tipoLista);
    QFETCH(QString, origen);
    QFETCH(QString, ventana);
    QFETCH(QString, listaDestino);
    QFETCH(QString, presente);
    QFETCH(QString, fila);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, nueva);

    ScopedDialogs dialogos;
    QWidget* destino = ventanasFalsas::abrir(*m_menu, ventana);
    ModeloLista& filas = ventanasFalsas::lista(destino, listaDestino);
    filas.agregarFila({presente, {QStringLiteral("presente")}});
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, clave, origen, 0, destino);
    elegir(lista, fila);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());

    if (nueva.isEmpty()) {
        // Refused: nothing written, the pick list stays open with its selection.
        QCOMPARE(filas.numeroFilas(), 1);
        QCOMPARE(abierta(), lista);
        QCOMPARE(lista->modelo().fila(lista->lvw_Resultados->currentIndex().row()).clave, fila);
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);
    } else {
        QCOMPARE(filas.numeroFilas(), 2);
        QCOMPARE(filas.fila(1).clave, fila);
        QCOMPARE(filas.fila(1).textos, nueva);
        QVERIFY(!filas.fila(1).marcada);
        QVERIFY(!abierta());
    }
}

void TestBuscarSeleccionar::listaVaciaOSinFilaElegida()
{
    ScopedDialogs dialogos;
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A2"));
    // A filled list with no row chosen is treated like an empty one.
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"), {}, 0, destino);
    dialogos->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_Proyecto")), QString());
    QCOMPARE(abierta(), lista);

    // A search that empties the list leaves nothing to select.
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    lista->msk_ValorBusqueda->setText(QStringLiteral("nada"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::dobleClic()
{
    QWidget* destino = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmDatosImpreso_A5"));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A5"), {}, 0, destino);
    QTreeView* vista = lista->lvw_Resultados;
    const QModelIndex celda = lista->modelo().index(lista->modelo().posicion(QStringLiteral("K4")), 1);
    const QPoint punto = vista->visualRect(celda).center();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(ventanasFalsas::texto(destino, QStringLiteral("txt_Proyecto")), QStringLiteral("Local"));
    QVERIFY(!abierta());

    // In the lists with check boxes a double click hands nothing back.
    QWidget* proyecto = ventanasFalsas::abrir(*m_menu, QStringLiteral("frmProyecto"));
    lista = abrirLista(QStringLiteral("ARQUITECTOS_AUTORES"), QStringLiteral("SELECCIONAR_EN_PROYECTOS"),
                       QStringLiteral("FRMPROYECTO_AUTOR"), 0, proyecto);
    const QModelIndex otra = lista->modelo().index(0, 2);
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                      lista->lvw_Resultados->visualRect(otra).center());
    QTest::mouseDClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                       lista->lvw_Resultados->visualRect(otra).center());
    QCOMPARE(abierta(), lista);
    QCOMPARE(ventanasFalsas::texto(proyecto, QStringLiteral("txt_AutorProyecto")), QString());
}

void TestBuscarSeleccionar::claveSinRama()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_NADA"));
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // Nothing is written anywhere and the pick list stays open.
    QCOMPARE(abierta(), lista);
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::controlQueFaltaSeRegistra()
{
    ScopedDialogs dialogos;
    // A window that lacks a control the branch writes: the error is logged and shown, what was
    // written before stays, and the pick list stays open.
    auto incompleta = std::make_unique<QWidget>();
    incompleta->setObjectName(QStringLiteral("frmDatosImpreso_A2"));
    auto* titulo = new QLineEdit(incompleta.get());
    titulo->setObjectName(QStringLiteral("txt_Proyecto"));
    QWidget* destino = incompleta.get();
    m_menu->gestorVentanas().mostrar(std::move(incompleta));
    frmBuscarSeleccionar* lista
        = abrirLista(QStringLiteral("PROYECTOS_A"), QStringLiteral("SELECCIONAR_EN_IMPRESO_A2"), {}, 0, destino);
    elegir(lista, QStringLiteral("K2"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: realizarOperacion"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().last().text.contains(QStringLiteral("txt_CodProyecto")));
    QCOMPARE(titulo->text(), QStringLiteral("Reforma de ÁTICO"));
    QCOMPARE(abierta(), lista);
    QFile log(m_fixtura->carpeta().filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Formulario: frmBuscarSeleccionar")));
}
