// Loads one variant of the program's GNOME Shell extension in GJS, as the shell would (an ES
// module or the older module style), with the shell's pointer in a stand-in: once enabled it
// answers GetPointer on the session bus with the pointer's position; once disabled its name is
// gone. Run on a bus of its own: dbus-run-session -- gjs -m ExtensionVariantTest.js
//   <variant folder> <shell base class resource> <bus name> <object path>
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [variantFolder, baseClassResource, busName, objectPath] = ARGV;
Gio.Resource.load(baseClassResource)._register();
globalThis.global = {get_pointer: () => [12, 34, 0]};

function call(service, path, iface, method, parameters, replyType) {
    return new Promise((resolve, reject) => {
        Gio.DBus.session.call(service, path, iface, method, parameters,
            new GLib.VariantType(replyType), Gio.DBusCallFlags.NONE, 5000, null,
            (connection, result) => {
                try {
                    resolve(connection.call_finish(result).deepUnpack());
                } catch (error) {
                    reject(error);
                }
            });
    });
}

function hasOwner(name) {
    return call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
        'NameHasOwner', new GLib.Variant('(s)', [name]), '(b)').then(([owned]) => owned);
}

async function until(condition) {
    for (let attempt = 0; attempt < 100; attempt++) {
        if (await condition())
            return true;
        await new Promise(resolve => GLib.timeout_add(GLib.PRIORITY_DEFAULT, 20, () => {
            resolve();
            return GLib.SOURCE_REMOVE;
        }));
    }
    return false;
}

async function loadExtension() {
    const file = `${variantFolder}/extension.js`;
    const source = new TextDecoder().decode(GLib.file_get_contents(file)[1]);
    if (source.includes('export default')) {
        const module = await import(`file://${file}`);
        return new module.default({uuid: 'test'});
    }
    imports.searchPath.unshift(variantFolder);
    return imports.extension.init();
}

async function test() {
    const extension = await loadExtension();
    extension.enable();
    if (!await until(() => hasOwner(busName)))
        throw new Error(`${busName} was not taken`);
    const pointer = await call(busName, objectPath, busName, 'GetPointer', null, '(ii)');
    if (pointer[0] !== 12 || pointer[1] !== 34)
        throw new Error(`GetPointer answered ${pointer}`);
    extension.disable();
    if (!await until(async () => !await hasOwner(busName)))
        throw new Error(`${busName} stayed taken after disable`);
}

const loop = new GLib.MainLoop(null, false);
let failure = null;
test().catch(error => {
    failure = error;
}).finally(() => loop.quit());
loop.run();
if (failure) {
    printerr(`${failure}\n${failure.stack ?? ''}`);
    System.exit(1);
}
