// Stands in for GNOME Shell's own extension base class
// (resource:///org/gnome/shell/extensions/extension.js), which ES-module extensions build on.
export class Extension {
    constructor(metadata) {
        this.metadata = metadata;
    }
}
