<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommonMenuModule</name>
    <message>
        <source>About...</source>
        <comment>AppleAboutText</comment>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Select all</source>
        <comment>EditSelectAllText</comment>
        <translation>Tout sélectionner</translation>
    </message>
</context>
</TS>
