<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="br">
<context>
    <name>TFailureReason</name>
    <message>
        <source>not a problem file</source>
        <translation>pas un fichier de problème</translation>
    </message>
    <message>
        <source>too large for a board saving, left unchanged</source>
        <translation>trop grand pour une sauvegarde de plateau, laissé tel quel</translation>
    </message>
    <message>
        <source>not a board saving, left unchanged</source>
        <translation>pas une sauvegarde de plateau, laissé tel quel</translation>
    </message>
    <message>
        <source>not a regular file, left unchanged</source>
        <translation>pas un fichier ordinaire, laissé tel quel</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>too large</source>
        <translation>trop grand</translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation>pas un fichier texte</translation>
    </message>
    <message>
        <source>unterminated quote in the command line</source>
        <translation>guillemet non fermé dans la ligne de commande</translation>
    </message>
</context>
<context>
    <name>TFileDialog</name>
    <message>
        <source>Sellet e-barzh :</source>
        <translation>Regarder dans :</translation>
    </message>
    <message>
        <source>&amp;Anv ar restr :</source>
        <translation>&amp;Nom du fichier :</translation>
    </message>
    <message>
        <source>&amp;Seurt restroù :</source>
        <translation>Type de fichiers :</translation>
    </message>
    <message>
        <source>&amp;Gwarediñ</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Digeriñ</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Nullañ</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TMessageBox</name>
    <message>
        <source>&amp;Ya</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;Nann</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;Adklask</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>Nullañ</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Mat</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TOptionWindow</name>
    <message>
        <source>E ruz : Lec’h(ioù) greüs evit an ibil diwezhañ.</source>
        <translation>En rouge : la ou les places possibles de la dernière fiche.</translation>
    </message>
    <message>
        <source>Dibarzhioù « Kelorin ».</source>
        <translation>Options de « Kelorin ».</translation>
    </message>
    <message>
        <source>&amp;Arventennoù</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>Pla&amp;dennad wenn</source>
        <translation>Plateau &amp;cible</translation>
    </message>
    <message>
        <source>Dezverkoù De&amp;Bruijn</source>
        <translation>Critères de De &amp;Bruijn</translation>
    </message>
    <message>
        <source>&amp;Ezporzhiañ</source>
        <translation>&amp;Exporter</translation>
    </message>
    <message>
        <source>Lañsañ argerzh enklask just war-lerc’h ...</source>
        <translation>Lancer la recherche juste après ...</translation>
    </message>
    <message>
        <source>Serriñ ha &amp;seveniñ</source>
        <translation>Fermer et &amp;appliquer</translation>
    </message>
    <message>
        <source>&amp;Donder enklask (hervez barrekadur hoc’h urzhiataer).</source>
        <translation>&amp;Profondeur de recherche (selon votre ordinateur).</translation>
    </message>
    <message>
        <source>&amp;Souzañ (hir-tre a-wezhioù met teu da benn atav).</source>
        <translation>&amp;Retour sur trace (très long parfois, mais aboutit toujours).</translation>
    </message>
    <message>
        <source>An &amp;nebeutañ a zazlammoù (an diskoulm berrañ).</source>
        <translation>&amp;Le moins de rafles (la solution la plus courte).</translation>
    </message>
    <message>
        <source>Tevet an ar&amp;gerzh enklask</source>
        <translation>Priorité de la &amp;recherche</translation>
    </message>
    <message>
        <source>&amp;Amzer werc’hel [Diwall]</source>
        <translation>&amp;Temps réel [Attention]</translation>
    </message>
    <message>
        <source>&amp;Uhel</source>
        <translation>&amp;Haute</translation>
    </message>
    <message>
        <source>&amp;Reizh</source>
        <translation>&amp;Normale</translation>
    </message>
    <message>
        <source>&amp;Vak</source>
        <translation>&amp;Inactive</translation>
    </message>
    <message>
        <source>Arventennoù a-&amp;bep seurt</source>
        <translation>&amp;Divers</translation>
    </message>
    <message>
        <source>Liv an &amp;ibilioù</source>
        <translation>&amp;Couleur des fiches</translation>
    </message>
    <message>
        <source>&amp;Muzik o&apos;seniñ.</source>
        <translation>&amp;Musique.</translation>
    </message>
    <message>
        <source>&amp;Lod eus efedoù son.</source>
        <translation>&amp;Quelques effets sonores.</translation>
    </message>
    <message>
        <source>&amp;Diskouez displegadennigoù.</source>
        <translation>Afficher les &amp;astuces.</translation>
    </message>
    <message>
        <source>Dibabit ho pladennad wenn </source>
        <translation>Choisissez votre plateau cible </translation>
    </message>
    <message>
        <source>Un &amp;ibil nemetañ.</source>
        <translation>Une seule &amp;fiche.</translation>
    </message>
    <message>
        <source>Ur &amp;stummad ispisial.</source>
        <translation>Une forme &amp;spéciale.</translation>
    </message>
    <message>
        <source>Dezverkoù ar bladennad wenn : </source>
        <translation>Critères du plateau cible : </translation>
    </message>
    <message>
        <source>Niverenn gentañ DeBruijn</source>
        <translation>Premier nombre de De Bruijn</translation>
    </message>
    <message>
        <source>Eil niverenn DeBruijn</source>
        <translation>Second nombre de De Bruijn</translation>
    </message>
    <message>
        <source>Dezverk Karrez</source>
        <translation>Critère du carré</translation>
    </message>
    <message>
        <source>Niver ibilioù</source>
        <translation>Nombre de fiches</translation>
    </message>
    <message>
        <source>Niver ibilioù merket</source>
        <translation>Nombre de fiches marquées</translation>
    </message>
    <message>
        <source>Tud &quot;m&quot;</source>
        <translation>Les « m »</translation>
    </message>
    <message>
        <source>Tud &quot;s&quot;</source>
        <translation>Les « s »</translation>
    </message>
    <message>
        <source>Tud &quot;c&quot;</source>
        <translation>Les « c »</translation>
    </message>
    <message>
        <source>Tud &quot;t&quot;</source>
        <translation>Les « t »</translation>
    </message>
    <message>
        <source>Arc’hwelioù talvoudek</source>
        <translation>Fonctions utiles</translation>
    </message>
    <message>
        <source>Goullo pladennad</source>
        <translation>Vider le plateau</translation>
    </message>
    <message>
        <source>Leugn pladennag</source>
        <translation>Remplir le plateau</translation>
    </message>
    <message>
        <source>Abadenn glokaus</source>
        <translation>Partie complémentaire</translation>
    </message>
    <message>
        <source>Gra un tro 90°</source>
        <translation>Tourner de 90°</translation>
    </message>
    <message>
        <source>Lar ar bladennad war an tu gin</source>
        <translation>Inverser le plateau</translation>
    </message>
    <message>
        <source>Tap ar bladennad velezour</source>
        <translation>Plateau en miroir</translation>
    </message>
    <message>
        <source>&amp;Karg</source>
        <translation>&amp;Charger</translation>
    </message>
    <message>
        <source>Kel&amp;où</source>
        <translation>&amp;Infos</translation>
    </message>
    <message>
        <source>Diskou&amp;lmet</source>
        <translation>&amp;Résolus</translation>
    </message>
    <message>
        <source>Diskoue&amp;z</source>
        <translation>&amp;Afficher</translation>
    </message>
    <message>
        <source>Mentrezh &amp;testenn :</source>
        <translation>Format du &amp;texte :</translation>
    </message>
    <message>
        <source>Niver &amp;bann :</source>
        <translation>Nombre de &amp;colonnes :</translation>
    </message>
    <message>
        <source>&amp;Embanner testenn :</source>
        <translation>&amp;Éditeur de texte :</translation>
    </message>
    <message>
        <source>&amp;Furchal</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>Dibarzhioù &amp;moulañ :</source>
        <translation>Options d’&amp;impression :</translation>
    </message>
    <message>
        <source>Moul &amp;alc’hwez.</source>
        <translation>&amp;Légende.</translation>
    </message>
    <message>
        <source>Moul &amp;ibilioù merket.</source>
        <translation>Fiches &amp;marquées.</translation>
    </message>
    <message>
        <source>Moul niver &amp;dazlamm.</source>
        <translation>&amp;Numéros de rafle.</translation>
    </message>
    <message>
        <source>Liv an dazlamm &amp;hirañ.</source>
        <translation>Colorer la plus lon&amp;gue rafle.</translation>
    </message>
    <message>
        <source>Diuzit un embanner testenn ...</source>
        <translation>Choisissez un éditeur de texte ...</translation>
    </message>
    <message>
        <source>Restroù erounezadus ...|*</source>
        <translation>Fichiers exécutables ...|*</translation>
    </message>
    <message>
        <source>Re hir eo anv ar restr.</source>
        <translation>Le nom du fichier est trop long.</translation>
    </message>
    <message>
        <source>Anv : </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Seurt : </source>
        <translation>
<byte value="xd"/>Sorte : </translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Niver ibilioù : </source>
        <translation>
<byte value="xd"/>Nombre de fiches : </translation>
    </message>
    <message>
        <source>
<byte value="xd"/>
<byte value="xd"/>Kemmen : </source>
        <translation>
<byte value="xd"/>
<byte value="xd"/>Message : </translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Donder : </source>
        <translation>
<byte value="xd"/>Profondeur : </translation>
    </message>
    <message>
        <source>
<byte value="xd"/>
<byte value="xd"/>Niver dazlamm(où) : </source>
        <translation>
<byte value="xd"/>
<byte value="xd"/>Nombre de rafle(s) : </translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Dazlamm hirañ : </source>
        <translation>
<byte value="xd"/>Rafle la plus longue : </translation>
    </message>
    <message>
        <source>Keloù</source>
        <translation>Informations</translation>
    </message>
</context>
<context>
    <name>TProblemCatalogue</name>
    <message>
        <source>Fatal Error : Process aborted !</source>
        <translation>Erreur fatale : processus interrompu !</translation>
    </message>
    <message>
        <source>Programm ebet n’en deus gallet digeriñ an teul-mañ :
</source>
        <translation>Aucun programme n’a pu ouvrir ce document :
</translation>
    </message>
</context>
<context>
    <name>TShownTexts</name>
    <message>
        <source>Saoz</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Gall</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Ejiptian</source>
        <translation>Égyptien</translation>
    </message>
    <message>
        <source>Aztek</source>
        <translation>Aztèque</translation>
    </message>
    <message>
        <source>Karrez 7×7</source>
        <translation>Carré 7×7</translation>
    </message>
    <message>
        <source>C’hwec&apos;h-kognek #4</source>
        <translation>Hexagonal #4</translation>
    </message>
    <message>
        <source>LamTurki</source>
        <translation>Lam-Turki</translation>
    </message>
    <message>
        <source>Wiegleb</source>
        <translation>Wiegleb</translation>
    </message>
    <message>
        <source>Hermary</source>
        <translation>Hermary</translation>
    </message>
    <message>
        <source>Iñka</source>
        <translation>Inca</translation>
    </message>
    <message>
        <source>Steredel</source>
        <translation>Étoilé</translation>
    </message>
    <message>
        <source>C’hwec&apos;h-kognek #5</source>
        <translation>Hexagonal #5</translation>
    </message>
    <message>
        <source>Maya</source>
        <translation>Maya</translation>
    </message>
    <message>
        <source>Karrez 6×6</source>
        <translation>Carré 6×6</translation>
    </message>
    <message>
        <source>Olmek</source>
        <translation>Olmèque</translation>
    </message>
    <message>
        <source>[n°1] n, c’hwitadenn eus ar c’hentañ dezverk DeBruijn.</source>
        <translation>[n°1] n, échec du premier critère de De Bruijn.</translation>
    </message>
    <message>
        <source>[n°2] m, c’hwitadenn eus an eil dezverk DeBruijn.</source>
        <translation>[n°2] m, échec du second critère de De Bruijn.</translation>
    </message>
    <message>
        <source>[n°3] Gwerzhiadoù niverioù DeBruijn ar bladenn gentañ n&apos;int ket heñvel ouzh re ar bladenn ziwezhañ.</source>
        <translation>[n°3] Les nombres de De Bruijn du premier plateau ne sont pas ceux du dernier plateau.</translation>
    </message>
    <message>
        <source>[n°4] N&apos;eus ket tu c’hoari !</source>
        <translation>[n°4] Aucun coup ne peut être joué !</translation>
    </message>
    <message>
        <source>[n°5] Niver ibilioù war ar bladenn diwezhañ =&gt; Niver ibilioù war ar bladenn gentañ !</source>
        <translation>[n°5] Fiches sur le dernier plateau =&gt; fiches sur le premier plateau !</translation>
    </message>
    <message>
        <source>[n°6] C’hwitadenn eus an dezverk tablez.</source>
        <translation>[n°6] Échec du critère du carré.</translation>
    </message>
    <message>
        <source>[n°1 &amp; n°2] m &amp; n, c’hwitadenn eus an daou zezverk DeBruijn.</source>
        <translation>[n°1 &amp; n°2] m &amp; n, échec des deux critères de De Bruijn.</translation>
    </message>
    <message>
        <source>[n°7] Goullo eo ar bladenn diwezhañ !</source>
        <translation>[n°7] Le dernier plateau est vide !</translation>
    </message>
    <message>
        <source>[n°8] Ret eo an ibilioù merket bezañ war ar bladenn gentañ ha diwezhañ.</source>
        <translation>[n°8] Les fiches marquées doivent être sur le premier et sur le dernier plateau.</translation>
    </message>
    <message>
        <source>[n°9] Ret eo an ibilioù merket bezañ war ar bladenn gentañ ha diwezhañ.</source>
        <translation>[n°9] Les fiches marquées doivent être sur le premier et sur le dernier plateau.</translation>
    </message>
    <message>
        <source>[n°10] C’hwitadenn eus an dezverk tablez evit an abadenn a-gil.</source>
        <translation>[n°10] Échec du critère du carré pour la partie inverse.</translation>
    </message>
    <message>
        <source>Abeg(où) :</source>
        <translation>Raison(s) :</translation>
    </message>
    <message>
        <source>Diskoulm ebet !</source>
        <translation>Aucune solution !</translation>
    </message>
    <message>
        <source>[≥ %1 dazlamm]</source>
        <translation>[≥ %1 rafles]</translation>
    </message>
    <message>
        <source> (levraoueg)</source>
        <translation> (bibliothèque)</translation>
    </message>
    <message>
        <source>Aet eo ar maout ganin !</source>
        <translation>J’ai gagné !</translation>
    </message>
    <message>
        <source>Diskouez rollad an taolioù ...</source>
        <translation>Afficher la liste des coups ...</translation>
    </message>
    <message>
        <source>%1.%2 munutenn O&apos;jediñ.</source>
        <translation>%1.%2 s de calcul.</translation>
    </message>
    <message>
        <source> Berrañ prouet.</source>
        <translation> Plus courte prouvée.</translation>
    </message>
    <message>
        <source> N’eo ket prouet ar berrañ (≥ %1).</source>
        <translation> Plus courte non prouvée (≥ %1).</translation>
    </message>
    <message>
        <source>Kroaz c’hresian</source>
        <translation>Croix grecque</translation>
    </message>
    <message>
        <source>Kroaz</source>
        <translation>Croix</translation>
    </message>
    <message>
        <source>Saezh doubl</source>
        <translation>Double flèche</translation>
    </message>
    <message>
        <source>Saezh</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>Piramidenn</source>
        <translation>Pyramide</translation>
    </message>
    <message>
        <source>Oaled</source>
        <translation>Cheminée</translation>
    </message>
    <message>
        <source>Lozenn</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Lamp</source>
        <translation>Lampe</translation>
    </message>
    <message>
        <source>Abadenn greiz</source>
        <translation>Partie centrale</translation>
    </message>
    <message>
        <source>Abadenn glokaus %1</source>
        <translation>Partie complémentaire %1</translation>
    </message>
    <message>
        <source>Toull %1, un ibil</source>
        <translation>Trou %1, une fiche</translation>
    </message>
    <message>
        <source> – %1 dazlamm</source>
        <translation> – %1 rafles</translation>
    </message>
    <message>
        <source>, an nebeutañ</source>
        <translation>, le minimum</translation>
    </message>
    <message>
        <source>, da adober</source>
        <translation>, à refaire</translation>
    </message>
</context>
<context>
    <name>TSolitaireWin</name>
    <message>
        <source>taol n°</source>
        <translation>coup n°</translation>
    </message>
    <message>
        <source>Dazlamm n°</source>
        <translation>Rafle n°</translation>
    </message>
    <message>
        <source>Saoz (*.pge)|*.pge|Gall (*.pgf)|*.pgf|Ejptian (*.pgy)|*.pgy|Aztek (*.pga)|*.pga|Karrez (*.pgs)|*.pgs|C’hwec&apos;h-kognek (*.pgh)|*.pgh|LamTurki (*.pgl)|*.pgl|Wiegleb (*.pgw)|*.pgw|Hermary (*.pgc)|*.pgc|Iñka (*.pgi)|*.pgi|Steredel (*.pgr)|*.pgr|C’hwec&apos;h-kognek 2 (*.pgx)|*.pgx|Maya (*.pgm)|*.pgm|Karrezad 2 (*.pgu)|*.pgu|Olmek (*.pgo)|*.pgo</source>
        <translation>Anglais (*.pge)|*.pge|Français (*.pgf)|*.pgf|Égyptien (*.pgy)|*.pgy|Aztèque (*.pga)|*.pga|Carré (*.pgs)|*.pgs|Hexagonal (*.pgh)|*.pgh|LamTurki (*.pgl)|*.pgl|Wiegleb (*.pgw)|*.pgw|Hermary (*.pgc)|*.pgc|Inca (*.pgi)|*.pgi|Étoilé (*.pgr)|*.pgr|Hexagonal 2 (*.pgx)|*.pgx|Maya (*.pgm)|*.pgm|Carré 2 (*.pgu)|*.pgu|Olmèque (*.pgo)|*.pgo</translation>
    </message>
    <message>
        <source>Niver dazlammoù</source>
        <translation>Nombre de rafles</translation>
    </message>
    <message>
        <source>Dazlamm hirañ</source>
        <translation>Rafle la plus longue</translation>
    </message>
    <message>
        <source>E&amp;zporzh</source>
        <translation>E&amp;xporter</translation>
    </message>
    <message>
        <source>&amp;Gwared</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Karg</source>
        <translation>&amp;Charger</translation>
    </message>
    <message>
        <source>&amp;Serr</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Taol ebet a zo bet graet.</source>
        <translation>Aucun coup n’a été joué.</translation>
    </message>
    <message>
        <source>Abadenn glokaus.</source>
        <translation>Partie complémentaire.</translation>
    </message>
    <message>
        <source>Gwarediñ un abadenn ...</source>
        <translation>Enregistrer une partie ...</translation>
    </message>
    <message>
        <source>Restroù Kelorin|*.pg?</source>
        <translation>Fichiers Kelorin|*.pg?</translation>
    </message>
    <message>
        <source>Sorry !</source>
        <translation>Désolé !</translation>
    </message>
    <message>
        <source>Digeriñ an abadenn ...</source>
        <translation>Ouvrir la partie ...</translation>
    </message>
    <message>
        <source>This is&apos;nt a suitable board saving !</source>
        <translation>Ce n’est pas une sauvegarde de plateau valable !</translation>
    </message>
    <message>
        <source>Fazi  : Argerzh freuzet !</source>
        <translation>Erreur : processus interrompu !</translation>
    </message>
    <message>
        <source>Programm ebet n’en deus gallet digeriñ an teul-mañ :
</source>
        <translation>Aucun programme n’a pu ouvrir ce document :
</translation>
    </message>
    <message>
        <source>Levraoueg « Kelorin » a zo evit al lenn hepken.
<byte value="xd"/>Gwarediñ an abadenn en ho teuliad deoc’h : </source>
        <translation>La bibliothèque de « Kelorin » est en lecture seule.
<byte value="xd"/>Enregistrer la partie dans votre propre dossier : </translation>
    </message>
    <message>
        <source> ?</source>
        <translation> ?</translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Erlec’hiet e vo ar restr a zo eno dija.</source>
        <translation>
<byte value="xd"/>Le fichier qui s’y trouve déjà sera remplacé.</translation>
    </message>
    <message>
        <source>Levraoueg</source>
        <translation>Bibliothèque</translation>
    </message>
</context>
<context>
    <name>TSolitaireWindow</name>
    <message>
        <source>Kelorin 2000, c’hoari an ibilioù war pemzek pladenn.
Savet gant Varnolt. Frank oc’h d’e eilañ ha d’e skignañ.</source>
        <translation>Kelorin 2000, le jeu de solitaire sur quinze plateaux.
Réalisé par Varnolt. Vous êtes libre de le copier et de le diffuser.</translation>
    </message>
    <message>
        <source>Kelorin evit Linux</source>
        <translation>Kelorin pour Linux</translation>
    </message>
    <message>
        <source>This is&apos;nt a suitable board saving !</source>
        <translation>Ce n’est pas une sauvegarde de plateau valable !</translation>
    </message>
    <message>
        <source>Sorry !</source>
        <translation>Désolé !</translation>
    </message>
    <message>
        <source>The settings could not be saved in </source>
        <translation>Les réglages n’ont pas pu être enregistrés dans </translation>
    </message>
    <message>
        <source>Kelorin 2000 a gomzo ar yezh-se adalek e loc’hadenn da zont.</source>
        <translation>Kelorin 2000 parlera cette langue dès son prochain démarrage.</translation>
    </message>
    <message>
        <source>The help pages of Kelorin 2000 were not found.</source>
        <translation>Les pages d’aide de Kelorin 2000 sont introuvables.</translation>
    </message>
    <message>
        <source>Ibilioù hag a chom c&apos;hoazh ...</source>
        <translation>Fiches restantes ...</translation>
    </message>
    <message>
        <source>Taolioù a c&apos;hellont bezañ c&apos;hoariet ...</source>
        <translation>Coups jouables ...</translation>
    </message>
    <message>
        <source>Niver kentañ De Bruijn</source>
        <translation>Premier nombre de De Bruijn</translation>
    </message>
    <message>
        <source>Eil niver De Bruijn </source>
        <translation>Second nombre de De Bruijn</translation>
    </message>
    <message>
        <source>&amp;Pladenn</source>
        <translation>&amp;Plateau</translation>
    </message>
    <message>
        <source>&amp;Adleugn</source>
        <translation>&amp;Remplir</translation>
    </message>
    <message>
        <source>&amp;Goullo</source>
        <translation>&amp;Vider</translation>
    </message>
    <message>
        <source>&amp;En tu a-gin</source>
        <translation>&amp;Inverser</translation>
    </message>
    <message>
        <source>&amp;Tro 90°</source>
        <translation>&amp;Tourner de 90°</translation>
    </message>
    <message>
        <source>&amp;Melezour</source>
        <translation>&amp;Miroir</translation>
    </message>
    <message>
        <source>&amp;Dibarzhioù</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Mont &amp;kuit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;C’hoari</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>&amp;Gall</source>
        <translation>&amp;Français</translation>
    </message>
    <message>
        <source>&amp;Saoz</source>
        <translation>&amp;Anglais</translation>
    </message>
    <message>
        <source>&amp;Karrez 6×6</source>
        <translation>&amp;Carré 6×6</translation>
    </message>
    <message>
        <source>Kar&amp;rez 7×7</source>
        <translation>Ca&amp;rré 7×7</translation>
    </message>
    <message>
        <source>&amp;Wiegleb</source>
        <translation>&amp;Wiegleb</translation>
    </message>
    <message>
        <source>&amp;Hermary</source>
        <translation>&amp;Hermary</translation>
    </message>
    <message>
        <source>E&amp;jiptian #5</source>
        <translation>É&amp;gyptien #5</translation>
    </message>
    <message>
        <source>&amp;Maya #6</source>
        <translation>&amp;Maya #6</translation>
    </message>
    <message>
        <source>&amp;Aztek #7</source>
        <translation>A&amp;ztèque #7</translation>
    </message>
    <message>
        <source>&amp;Olmek #8</source>
        <translation>&amp;Olmèque #8</translation>
    </message>
    <message>
        <source>&amp;Iñka #9</source>
        <translation>&amp;Inca #9</translation>
    </message>
    <message>
        <source>&amp;C’hwec’h-kognek #4</source>
        <translation>He&amp;xagonal #4</translation>
    </message>
    <message>
        <source>C’hw&amp;ec’h-kognek #5</source>
        <translation>Hexago&amp;nal #5</translation>
    </message>
    <message>
        <source>&amp;Steredel #7</source>
        <translation>É&amp;toilé #7</translation>
    </message>
    <message>
        <source>&amp;Lam-Turki</source>
        <translation>&amp;Lam-Turki</translation>
    </message>
    <message>
        <source>&amp;Taol</source>
        <translation>&amp;Coup</translation>
    </message>
    <message>
        <source>Taol a&amp;dreñv</source>
        <translation>Coup &amp;précédent</translation>
    </message>
    <message>
        <source>Taol &amp;kentañ</source>
        <translation>P&amp;remier coup</translation>
    </message>
    <message>
        <source>Taol &amp;war-raok</source>
        <translation>Coup &amp;suivant</translation>
    </message>
    <message>
        <source>&amp;Tuyo</source>
        <translation>&amp;Indice</translation>
    </message>
    <message>
        <source>Goulou &amp;gounit</source>
        <translation>&amp;Voyant de victoire</translation>
    </message>
    <message>
        <source>Rollad en tu &amp;enep</source>
        <translation>Liste &amp;inversée</translation>
    </message>
    <message>
        <source>Diskouez &amp;rollad</source>
        <translation>&amp;Afficher la liste</translation>
    </message>
    <message>
        <source>Di&amp;skoulm !</source>
        <translation>Ré&amp;soudre !</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Skoazell</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Bo&amp;est zisplegadennigoù</source>
        <translation>&amp;Boîte à astuces</translation>
    </message>
    <message>
        <source>Lec’hienn &amp;Internet</source>
        <translation>Site &amp;Internet</translation>
    </message>
    <message>
        <source>&amp;A-zivout ...</source>
        <translation>À &amp;propos ...</translation>
    </message>
    <message>
        <source>&amp;Yezh</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;Harz!</source>
        <translation>&amp;Arrêter !</translation>
    </message>
    <message>
        <source>Programm ebet n’en deus gallet digeriñ ar bajenn-mañ :
</source>
        <translation>Aucun programme n’a pu ouvrir cette page :
</translation>
    </message>
</context>
<context>
    <name>TSolverBridge</name>
    <message>
        <source>Enklask freuzet.</source>
        <translation>Recherche interrompue.</translation>
    </message>
    <message>
        <source>Ouzhpennañ gwerzhiad enklask, bremañ ?</source>
        <translation>Augmenter la valeur de recherche maintenant ?</translation>
    </message>
    <message>
        <source>Sur eo ! Jedet eo bet an disoc’h-mañ !</source>
        <translation>C’est sûr ! Ce résultat a été calculé !</translation>
    </message>
    <message>
        <source>Diskoulm ebet !</source>
        <translation>Aucune solution !</translation>
    </message>
    <message>
        <source>Fazi, n&apos;eus memor a-walc’h, 
<byte value="xd"/>neuze eo ret prenañ barrennoù vemor !</source>
        <translation>Erreur, pas assez de mémoire, 
<byte value="xd"/>il faut donc acheter des barrettes de mémoire !</translation>
    </message>
    <message>
        <source>Ne c’hell ket bezañ karget Tolvane.exe !</source>
        <translation>Tolvane.exe ne peut pas être chargé !</translation>
    </message>
    <message>
        <source>Bad access to temporary file !</source>
        <translation>Mauvais accès au fichier temporaire !</translation>
    </message>
    <message>
        <source>Temporary file not calculated !</source>
        <translation>Fichier temporaire non calculé !</translation>
    </message>
    <message>
        <source>Emañ o labourat Kelorin, adc’hra pe freuz ar goulev ?</source>
        <translation>Kelorin travaille : réessayer, ou abandonner la demande ?</translation>
    </message>
    <message>
        <source>Emañ o labourat Kelorin, adc&apos;hra pe freuz ar goulev ?</source>
        <translation>Kelorin travaille : réessayer, ou abandonner la demande ?</translation>
    </message>
    <message>
        <source>Evezhiadenn !</source>
        <translation>Attention !</translation>
    </message>
    <message>
        <source>Fazi : Argerzh freuzet !</source>
        <translation>Erreur : processus interrompu !</translation>
    </message>
    <message>
        <source>Fatal Error : Process aborted !</source>
        <translation>Erreur fatale : processus interrompu !</translation>
    </message>
    <message>
        <source>Diskoulm ebet a zo bet kavet !</source>
        <translation>Aucune solution n’a été trouvée !</translation>
    </message>
    <message>
        <source>Fazi e-pad an enklask ... !</source>
        <translation>Erreur pendant la recherche ... !</translation>
    </message>
    <message>
        <source>The solver ended without an answer !</source>
        <translation>Le solveur s’est arrêté sans répondre !</translation>
    </message>
    <message>
        <source>Y&apos;a quet&apos;chose qui cloche
<byte value="xd"/> en ce bas-monde !</source>
        <translation>Y&apos;a quet&apos;chose qui cloche
<byte value="xd"/> en ce bas-monde !</translation>
    </message>
    <message>
        <source>The board changed during the search.</source>
        <translation>Le plateau a changé pendant la recherche.</translation>
    </message>
    <message>
        <source>The solver&apos;s solution has no position.</source>
        <translation>La solution du solveur n’a aucune position.</translation>
    </message>
    <message>
        <source>The request could not be written to the solver&apos;s pipe.</source>
        <translation>La demande n’a pas pu être écrite dans le tube du solveur.</translation>
    </message>
    <message>
        <source>The game changed during the search.</source>
        <translation>La partie a changé pendant la recherche.</translation>
    </message>
    <message>
        <source>The solver&apos;s solution is for an unknown board.</source>
        <translation>La solution du solveur est pour un plateau inconnu.</translation>
    </message>
    <message>
        <source>The solver&apos;s solution does not start from the position searched.</source>
        <translation>La solution du solveur ne part pas de la position cherchée.</translation>
    </message>
    <message>
        <source>The solver&apos;s solution does not end on the target.</source>
        <translation>La solution du solveur ne finit pas sur la cible.</translation>
    </message>
    <message>
        <source>The solver&apos;s solution does not end with a single peg.</source>
        <translation>La solution du solveur ne finit pas avec une seule fiche.</translation>
    </message>
</context>
<context>
    <name>TTipOfTheDay</name>
    <message>
        <source>Degemer mat war « Kelorin » !</source>
        <translation>Bienvenue dans « Kelorin » !</translation>
    </message>
    <message>
        <source>&amp;Diskouez ar voestad-mañ atav.</source>
        <translation>&amp;Toujours afficher cette boîte.</translation>
    </message>
    <message>
        <source>&amp;Serriñ</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;War-lerc’h</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Ur c’hoari frank eo « Kelorin 2000 », savet gant skipailh Varnolt.

Frank oc’h d’e eilañ ha d’e reiñ d’ho mignoned kement ha ma karit, hep paeañ netra.</source>
        <translation>« Kelorin 2000 » est un jeu libre, réalisé par l’équipe Varnolt.

Vous êtes libre de le copier et de le donner à vos amis autant que vous le voulez, sans rien payer.</translation>
    </message>
    <message>
        <source>Grit gant afell dehoù ho logodenn evit dilemel an  ibil kentañ ouzh ar bladenn c’hoari.</source>
        <translation>Servez-vous du bouton droit de la souris pour retirer la première fiche du plateau.</translation>
    </message>
    <message>
        <source>Implijit oberiadennoù « stlejañ ha leuskel » evit dilec’hiañ an ibilioù war ar bladenn c’hoari.</source>
        <translation>Utilisez le « glisser-déposer » pour déplacer les fiches sur le plateau.</translation>
    </message>
    <message>
        <source>Pouezhit war F7 evit ober un dro gant ar bladennad, war F8 evit kaout ar bladennad velezour ha war F6 evit lakaat anezhi war an tu gin.</source>
        <translation>Appuyez sur F7 pour tourner le plateau, sur F8 pour obtenir son image miroir et sur F6 pour l’inverser.</translation>
    </message>
    <message>
        <source>Pouezhit war F2 evit leuniañ ar bladenn, war F3 evit lemel an holl ibilioù.</source>
        <translation>Appuyez sur F2 pour remplir le plateau, sur F3 pour retirer toutes les fiches.</translation>
    </message>
    <message>
        <source>Pouezhit war F5 evit diskouez dibarzhioù an abadenn.</source>
        <translation>Appuyez sur F5 pour afficher les options de la partie.</translation>
    </message>
    <message>
        <source>Pouezhit war F12 (pe ALT+S) evit lañsañ an enklask.</source>
        <translation>Appuyez sur F12 (ou ALT+S) pour lancer la recherche.</translation>
    </message>
    <message>
        <source>Diwallit, maed implijit an tevet argerzh « Uhel » pe « Amzer Werc&apos;hel » evit an argerzh enklask... Gallout a ra bezañ sac’het an urzhiataer a-hed an enklask !</source>
        <translation>Attention si vous utilisez la priorité « Haute » ou « Temps réel » pour la recherche... L’ordinateur peut rester bloqué pendant toute la recherche !</translation>
    </message>
    <message>
        <source>Sellit ouzh niveroù DeBrujin (n &amp;&amp; m). Mard eo mann gwerzhiad eus unan eus an daou niver-mañ ha mard eo ho pal ober un daolennad un ibil warni nemetañ, neuze e c’hellit lâret diouzhtu n&apos;eus diskoulm ebet evit an abadenn-mañ. (Gwir nemet gant an daolenn Lam-Turki).</source>
        <translation>Regardez les nombres de De Bruijn (n &amp;&amp; m). Si l’un des deux n’est pas nul et que votre but est un plateau à une seule fiche, vous pouvez dire tout de suite que cette partie n’a pas de solution. (Vrai sauf sur le plateau Lam-Turki.)</translation>
    </message>
    <message>
        <source>Ne cheñch ket niveroù DeBruijn pa vez fiñvet an ibilioù war ar bladennad.</source>
        <translation>Les nombres de De Bruijn ne changent pas quand les fiches se déplacent sur le plateau.</translation>
    </message>
    <message>
        <source>Klikit war an arlun hag a zo etre ar pevar niver evit :

  1. Ober un tro 90° gant an daolennad (Klik kleiz).
  2. Kemm seurt an daolenn (Klik kreiz).
  3. Diskouez ar voest ziabarzhioù  (Klik dehoù).</source>
        <translation>Cliquez sur l’icône entre les quatre nombres pour :

  1. Tourner le plateau de 90° (clic gauche).
  2. Changer de sorte de plateau (clic milieu).
  3. Afficher la boîte des options (clic droit).</translation>
    </message>
    <message>
        <source>Petra a dalv an daou niver hag a zo e krec&apos;h tu kleiz eus ar voest bennañ  :

  1. Pet ibil a chom war an daolenn.
  2. Pet taol a c’hell bezañ c’hoariet.</source>
        <translation>Ce que veulent dire les deux nombres en haut à gauche de la fenêtre principale :

  1. Combien de fiches restent sur le plateau.
  2. Combien de coups peuvent être joués.</translation>
    </message>
    <message>
        <source>Pa e vez diskouezet ar voest  « Aet eo ar maout ganin ... », sellit ouzh an daou niver e krec’h ar voest. Talvezout a ra an hini a gleiz pet dazlamm a zo bet graet, hag an hini a zehoù a ziskouez an dazlamm hirañ.

Gwellekaat an daou niver-mañ a c’hell bezañ ur pal dedennus a-walc’h evit ur c’hoarier ampart.</source>
        <translation>Quand la boîte « J’ai gagné ! » est affichée, regardez les deux nombres en haut de la boîte. Celui de gauche dit combien de rafles ont été faites, et celui de droite montre la plus longue rafle.

Améliorer ces deux nombres peut être un but intéressant pour un joueur habile.</translation>
    </message>
    <message>
        <source>Abadennoù gwaredet eo ar restroù .PG? (? = f, e, s, u, i, c, h, x, l, r, y, m, w, a). Pa vez kliket war ar restroù-mañ e vez derouekaet gant ar bladennad gentañ pladenn Kelorin.
Gallout a rit ober ur c’hlik dehoù war ar restroù ha diuz « &amp;Diskoulm ! » evit diskoulmañ an abadenn.</source>
        <translation>Les fichiers .PG? (? = f, e, s, u, i, c, h, x, l, r, y, m, w, a) sont des parties enregistrées. Un clic sur ces fichiers lance Kelorin avec le premier plateau du fichier.
Vous pouvez faire un clic droit sur les fichiers et choisir « &amp;Diskoulm ! » pour résoudre la partie.</translation>
    </message>
    <message>
        <source>Gallout a rit spisaat ar bladennad wenn (an hini ziwezhañ).</source>
        <translation>Vous pouvez définir le plateau cible (le dernier).</translation>
    </message>
    <message>
        <source>Kavet ho peus ur fazi, pe ur soñj evit gwellaat ar c’hoari ? Roit keloù da skipailh Varnolt war lec’hienn Internet Kelorin (Ctrl+F11).

Ha mar plij Kelorin deoc’h, komzit anezhañ en ho tro !</source>
        <translation>Vous avez trouvé une erreur, ou une idée pour améliorer le jeu ? Prévenez l’équipe Varnolt sur le site Internet de Kelorin (Ctrl+F11).

Et si Kelorin vous plaît, parlez-en autour de vous !</translation>
    </message>
    <message>
        <source>Evit an holl bladennoù e vez kavet pevar rummad ibilioù disheñvel : An dud « s », « t », « c » ha « m ».

 Degreskiñ a ra o kementad pa c’hoarier. Neuze mard e vez kontet e-barzh an daolennad diwezhañ nebeutoc’h a ibilioù eus ur rummad eget e-barzh an daolennad gentañ, e c’hellit lâret n&apos;eus diskoulm ebet evit an abadenn.</source>
        <translation>Sur tous les plateaux on trouve quatre classes de fiches : les « s », « t », « c » et « m ».

 Leur nombre diminue au fil du jeu. Si donc le dernier plateau compte moins de fiches d’une classe que le premier, vous pouvez dire que la partie n’a pas de solution.</translation>
    </message>
    <message>
        <source>« Dezverk karrez » a zo faos pa ne vez ket ibilioù a-walc’h a-ziabarzh ar bladennad evit naetaat an holl ibilioù a-ziavaez.</source>
        <translation>Le « critère du carré » est faux quand il n’y a pas assez de fiches à l’intérieur du plateau pour nettoyer toutes les fiches de l’extérieur.</translation>
    </message>
    <message>
        <source>Ur c’hoari indian kozh eo ar bladennad « Lam-Turki ». Dont a ra ar c’hoari-se eus Bro Vengal. Anvet eo ivez a-wechoù « Solomon Solitaire » evit e c’hwec&apos;h brank dioutañ e-unan.</source>
        <translation>Le plateau « Lam-Turki » est un vieux jeu indien. Il vient du Bengale. On l’appelle aussi parfois « Solomon Solitaire », pour ses six branches.</translation>
    </message>
    <message>
        <source>Pa klaskit un diskoulm, 

 1. Ouzhpennit an donder enklask tamm-ha-tamm.
 2. Lakait ar mod Souzañ a benn ar fin.</source>
        <translation>Quand vous cherchez une solution, 

 1. Augmentez la profondeur de recherche peu à peu.
 2. Passez en mode Retour sur trace en dernier.</translation>
    </message>
    <message>
        <source>Petra eo un abadenn « glokaus » ?

An abadenn e lec’h emañ an ibilioù e fin an abadenn e-lec’h e oa ar vakoù en deroù ha vice versa ...</source>
        <translation>Qu’est-ce qu’une partie « complémentaire » ?

Une partie où les fiches se trouvent à la fin là où étaient les trous au début, et inversement ...</translation>
    </message>
    <message>
        <source>Petra eo un abadenn « toull nemetañ-ibil nemetañ » ?
 Un abadenn e lec’h emañ ur vak nemetañ evit kregiñ an abadenn hag un ibil nemetañ evit echuiñ ...</source>
        <translation>Qu’est-ce qu’une partie « trou unique – fiche unique » ?
 Une partie avec un seul trou pour commencer et une seule fiche pour finir ...</translation>
    </message>
    <message>
        <source>32Me a vemor vev a zo ret evit ober gant an enklask emgefreek. Muioc’h a vemor a zo gwelloc’h koulskoude !
Ret eo ivez barrekadur ur c’hewerier Pentium.</source>
        <translation>Il faut 32 Mo de mémoire vive pour la recherche automatique. Plus de mémoire, c’est encore mieux !
Il faut aussi un processeur Pentium.</translation>
    </message>
    <message>
        <source>Gwechall e-pad ar c’hantvet diwezhañ e veze c’hoariet gant ar bladennad saoz, met e Bro-Alamagn dreist-holl !</source>
        <translation>Au siècle dernier on jouait beaucoup sur le plateau anglais, mais surtout en Allemagne !</translation>
    </message>
    <message>
        <source>Pa savit ar bladennad wenn, klikit war ar veudell tizh « © » evit krouiñ an abadenn glokaus.</source>
        <translation>Quand vous préparez le plateau cible, cliquez sur le bouton rapide « © » pour créer la partie complémentaire.</translation>
    </message>
    <message>
        <source>Pa savit ar bladennad wenn, klikit war ar veudell tizh « I » evit lakaat ar bladennad war an tu gin.</source>
        <translation>Quand vous préparez le plateau cible, cliquez sur le bouton rapide « I » pour inverser le plateau.</translation>
    </message>
    <message>
        <source>Pa savit ar bladennad wenn, klikit war ar veudell tizh « F » evit leuniañ ar bladenn.</source>
        <translation>Quand vous préparez le plateau cible, cliquez sur le bouton rapide « F » pour remplir le plateau.</translation>
    </message>
    <message>
        <source>Pa savit ar bladennad wenn, klikit war ar veudell tizh « V » evit goulloiñ ar bladenn.</source>
        <translation>Quand vous préparez le plateau cible, cliquez sur le bouton rapide « V » pour vider le plateau.</translation>
    </message>
    <message>
        <source>Pa savit ar bladennad wenn, klikit war ar veudell tizh « R » evit ober un dro gant ar bladennad.</source>
        <translation>Quand vous préparez le plateau cible, cliquez sur le bouton rapide « R » pour tourner le plateau.</translation>
    </message>
    <message>
        <source>Pa savit ar bladennad wenn, klikit war ar veudell tizh « C » evit tapout ar bladennad velezour.</source>
        <translation>Quand vous préparez le plateau cible, cliquez sur le bouton rapide « C » pour obtenir l’image miroir du plateau.</translation>
    </message>
    <message>
        <source>Dediet eo ar meziantig-mañ da </source>
        <translation>Ce logiciel est dédié à </translation>
    </message>
    <message>
        <source>, hag a zo o labourat evit an embregerezh </source>
        <translation>, qui travaille pour l’entreprise </translation>
    </message>
    <message>
        <source> !
<byte value="xd"/>
<byte value="xd"/>Mat eo bet tremenet ar staliadur.En em asurit e implijit un ardoer video 16 eizhbit (65536 liv).</source>
        <translation> !
<byte value="xd"/>
<byte value="xd"/>L’installation s’est bien passée. Assurez-vous d’utiliser un pilote vidéo 16 bits (65536 couleurs).</translation>
    </message>
</context>
<context>
    <name>TWinLight</name>
    <message>
        <source>Gounezet e c’hall bezañ c’hoazh.</source>
        <translation>La partie peut encore être gagnée.</translation>
    </message>
    <message>
        <source>Kollet eo : n’eus diskoulm ebet ken.</source>
        <translation>Perdue : il n’y a plus de solution.</translation>
    </message>
    <message>
        <source>N’ouzer ket c’hoazh ha gounezet e c’hall bezañ.</source>
        <translation>On ne sait pas encore si la partie peut être gagnée.</translation>
    </message>
    <message>
        <source>Sur eo ! Jedet eo bet an disoc’h-mañ !</source>
        <translation>C’est sûr ! Ce résultat a été calculé !</translation>
    </message>
    <message>
        <source>N’eus bet kavet taol ebet da ginnig.</source>
        <translation>Aucun coup à proposer n’a été trouvé.</translation>
    </message>
    <message>
        <source>Gounezet eo dija !</source>
        <translation>Déjà gagné !</translation>
    </message>
    <message>
        <source>Tuyo</source>
        <translation>Indice</translation>
    </message>
</context>
</TS>
