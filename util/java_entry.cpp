// The entry point of the Java class zddllLogger.zddll: its static native
// method callZDmsg(int, String) logs through zd_msg like any module.
#include <jni.h>

#include "zddll.h"

extern "C" JNIEXPORT void JNICALL Java_zddllLogger_zddll_callZDmsg(JNIEnv* env, jclass, jint severity,
                                                                    jstring text) {
  if (env == nullptr || text == nullptr) return;
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (chars == nullptr) return;  // out of memory: the JVM has an exception pending
  zd_msg(severity, chars);
  env->ReleaseStringUTFChars(text, chars);
}
