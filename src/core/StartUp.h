#pragma once

// The two start-up steps that run before the event loop: create and register the application
// object, then bind its menu commands by item name.
void NewAppInstance();
void ApplicationAddMenuHandlers();
