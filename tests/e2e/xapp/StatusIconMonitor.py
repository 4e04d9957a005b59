#!/usr/bin/python3
"""Cinnamon's status applet, as far as the tests need it: libxapp's own monitor of XApp status
icons, on the session bus. It prints each icon that it sees as a line of JSON when the icon comes
and whenever it changes, and a line when the icon goes."""
import json

import gi

gi.require_version("XApp", "1.0")
from gi.repository import GLib, XApp  # noqa: E402


def report(event, proxy):
    print(json.dumps({
        "event": event,
        "owner": proxy.get_name_owner() or proxy.get_name(),
        "path": proxy.get_object_path(),
        "name": proxy.props.name,
        "label": proxy.props.label,
        "iconName": proxy.props.icon_name,
        "toolTip": proxy.props.tooltip_text,
        "visible": proxy.props.visible,
        "primaryMenuIsOpen": proxy.props.primary_menu_is_open,
    }), flush=True)


def added(_monitor, proxy):
    report("icon", proxy)
    proxy.connect("g-properties-changed", lambda changed, *_: report("icon", changed))


monitor = XApp.StatusIconMonitor()
monitor.connect("icon-added", added)
monitor.connect("icon-removed", lambda _monitor, proxy: report("gone", proxy))
GLib.MainLoop().run()
