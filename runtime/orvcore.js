// Orvanta menu library: builds the groups and items of a compiled menu file
// with standard DOM and CSS, in standards and quirks mode. Each library file
// is "var orvLibNo=<its number>;" and this core (ASCII, at most 65,535 bytes).
(function(w){
var d=w.document;
if(!w.orvReg)w.orvReg={};
var pend=[],CUR=['default','pointer','crosshair','help','move','text','wait','auto'];
var OFS={1:'orvIE',2:'orvNS6',3:'orvNS4',4:'orvOpera',5:'orvIEMac',7:'orvSaf'};
var CLOSE=300,DUR=250,TICK=16,SLICE=8,LOOK=250,LATE=400,LONG=4000,QUIET=150,ALIGN=['flex-start','center','flex-end'];
// A focus that comes while a pointer press is being handled is the pointer's;
// one the window gives back to the element it left (back: the window has just
// got the focus again, leftEl: the element that had it then) is the window's;
// any other (Tab, also into the page from outside, the page's own focus()) is
// the keyboard's.
var pressing=0,back=0,leftEl=null;

// ---- helpers
function S(v){return v==null?'':String(v);}
function N(v,x){v=parseFloat(v);return isNaN(v)?(x||0):v;}
function I(v){v=parseInt(v,10);return isNaN(v)?null:v;}
function trim(v){return S(v).replace(/^\s+|\s+$/g,'');}
function unq(v){return S(v).replace(/&#39;/g,"'");}
function noSlash(p){return S(p).replace(/\/+$/,'');}
// A length; a bare number gets "px", anything unreadable is 0.
function px(v){v=trim(v);return /^-?\d*\.?\d+(px|em|rem|ex|pt|pc|%|cm|mm|in)?$/i.test(v)?(/\d$/.test(v)?v+'px':v):'0px';}
// New elements are copies of one element per tag and style text: a copy
// takes its style already read, where each style write is parsed on its own.
// They are XHTML elements in a page served as XML too, where a plain
// createElement makes elements of no namespace, without style or layout.
var TPL={};
function tpl(t,c){var k=t+' '+c,e=TPL[k];if(!e){e=TPL[k]=d.createElementNS('http://www.w3.org/1999/xhtml',t);e.style.cssText=c;}return e.cloneNode(false);}
// Every text, box and look property a page's rules for plain element names
// ("span", "div", "a") could set is the menu's own on each of its elements:
// the text ones taken from the item (its look) above, the others set here
// and by the looks, so the page's rules for them pass by. A property the
// menu clears is written back as one of these values, never left unset.
var TEXT='font:inherit;letter-spacing:inherit;word-spacing:inherit;text-transform:inherit;text-indent:inherit;vertical-align:baseline;'+
 'text-align:inherit;white-space:inherit;direction:inherit;text-shadow:none;text-decoration:none';
var BOX='display:block;position:static;float:none;clear:none;box-sizing:content-box;width:auto;height:auto;min-width:auto;min-height:auto;'+
 'max-width:none;max-height:none;margin:0;padding:0;border:0 none;border-radius:0;top:auto;right:auto;bottom:auto;left:auto;z-index:auto;'+
 'overflow:visible;flex:none;order:0;align-self:auto;background:none transparent;color:inherit;opacity:1;visibility:inherit;box-shadow:none;'+
 'transform:none;translate:none;scale:none;rotate:none;zoom:1;gap:normal;filter:none;clip-path:none;transition:none;animation:none;cursor:inherit;'+
 'pointer-events:auto;'+TEXT;
var ITEM=BOX+';position:relative;display:flex;align-items:center;box-sizing:border-box';
function mk(t,p,c){var e=tpl(t,BOX+(c?';'+c:''));if(p)p.appendChild(e);return e;}
// An item's text is HTML, and reads in a page that is XML (XHTML served as
// such) as it does in an HTML page: there innerHTML would read it as XML and
// refuse "&", "&nbsp;" or "<br>", so an HTML document of the menu's own reads
// it and its nodes move into the page.
var XML=!!d.contentType&&d.contentType!='text/html',HP;
function html(e,x){if(!XML){e.innerHTML=x;return;}
 if(!HP)HP=d.implementation.createHTMLDocument('').createElement('span');
 HP.innerHTML=x;while(HP.firstChild)e.appendChild(d.adoptNode(HP.firstChild));}
function run(c,self,m){var o=w.open;if(c==null||c==='')return;
 // An item's script that opens a new window for its link opens it relative to the menu file too.
 if(m)w.open=function(u,n,f){return o.call(w,m.url(u),n,f);};
 try{(new Function(S(c))).call(self||w);}catch(e){}if(m)w.open=o;}
function on(e,t,f,c){if(e.addEventListener)e.addEventListener(t,f,!!c);}
function later(f,t){return w.setTimeout(f,t);}
on(w,'mousedown',function(){pressing=1;later(function(){pressing=0;},0);},1);
on(w,'focus',function(e){if(e.target==w||e.target==d){back=1;later(function(){back=0;},0);}});
// The focus left the window (to another window or tab), not the element for
// another part of this page: the window keeps its focused element for later.
function away(){try{return !w.top.document.hasFocus();}catch(e){return !d.hasFocus();}}
// Group ids are single tokens (aria-controls is a list of ids split at
// spaces): each character of the menu's name but a letter, digit or "-" is
// "_" and four hex digits, so that different names keep different ids.
function tok(v){return S(v).replace(/[^A-Za-z0-9-]/g,function(c){return '_'+(c.charCodeAt(0)+65536).toString(16).slice(1);});}
// A CSS zoom of the page's root or body (html{zoom:2}): places are in the
// page's own coordinates, the style pixels of the body's children (the
// groups). The window's scroll and size are in the window's pixels, and so
// are elements' boxes in engines with the standard CSS zoom (those that have
// Element.currentCSSZoom); older engines give boxes in the page's pixels.
function cz(e){return e?N(w.getComputedStyle(e).zoom,1)||1:1;}
function zoom(){var b=d.body;if(b&&typeof b.currentCSSZoom=='number')return {z:b.currentCSSZoom||1,k:1};
 var z=cz(d.documentElement)*cz(b);return {z:z,k:z};}
function vp(){var e=d.compatMode=='CSS1Compat'||!d.body?d.documentElement:d.body,z=zoom().z;
 return {x:(w.pageXOffset||e.scrollLeft||0)/z,y:(w.pageYOffset||e.scrollTop||0)/z,w:(e.clientWidth||w.innerWidth)/z,h:(e.clientHeight||w.innerHeight)/z};}
function box(e){var r=e.getBoundingClientRect(),q=zoom(),k=q.k/q.z,v=vp();
 return {l:r.left*k+v.x,t:r.top*k+v.y,r:r.right*k+v.x,b:r.bottom*k+v.y,w:r.width*k,h:r.height*k};}
// Corners 0..8: Top-Left, Top-Right, Bottom-Right, Bottom-Left, Center-Left,
// Top-Center, Center-Right, Bottom-Center, Center-Center.
function cx(c){return c==1||c==2||c==6?1:(c==5||c==7||c==8?.5:0);}
function cy(c){return c==2||c==3||c==7?1:(c==4||c==6||c==8?.5:0);}
// Puts an element's top-left corner on a page point, whatever its offset
// parent; one fixed to the window (pin) counts from the window's corner,
// or from the box around it that holds it (see held).
// A body with a transform (a push drawer's translateX) holds its absolute
// children as a positioned one does, where it is drawn.
function setPos(e,x,y){var p=e.offsetParent,o={l:0,t:0},s=e.style,t;
 if(s.position=='fixed'&&!(p=held(e))){o=vp();o.l=o.x;o.t=o.y;}
 else if(p&&p!=d.documentElement&&!(p==d.body&&(t=w.getComputedStyle(p)).position=='static'&&!holds(t))){o=box(p);o.l+=p.clientLeft;o.t+=p.clientTop;}
 e.px=x;e.py=y;s.left=(x-o.l)+'px';s.top=(y-o.t)+'px';}
// A group at an element that stays put in the window when the page scrolls
// (a fixed bar, a sticky one stuck) is fixed to the window too: the browser
// then moves it with the element in every frame it draws, even those drawn
// before the page's scripts have heard of the scroll.
function pin(e,f){e.style.position=f?'fixed':'absolute';}
// Where an element put by setPos is on the page now.
function at(e){var s=e.style,v;if(s.position!='fixed'||held(e))return [e.px,e.py];v=vp();return [N(s.left)+v.x,N(s.top)+v.y];}
// The box that a fixed group living in a layer (see Menu.home) is placed
// in, where one around it holds fixed boxes: an off-canvas panel sliding
// in by a transform. The group goes along with that box as it is drawn,
// and its place counts from the box, not the window. A group in the body
// is fixed only where the body holds nothing (see Group.fixes).
function held(e){for(var p=up(e);p&&p.nodeType==1&&p!=d.body&&p!=d.documentElement;p=up(p))if(holds(w.getComputedStyle(p)))return p;return null;}
// Whether an element makes the box of its fixed descendants, which then
// scroll with it and not with the window.
function holds(s){var c=function(v){return v&&v!='none'&&v!='auto'&&v!='normal';};
 return c(s.transform)||c(s.translate)||c(s.rotate)||c(s.scale)||c(s.perspective)||c(s.filter)||c(s.backdropFilter)||
  /transform|translate|rotate|scale|perspective|filter/.test(s.willChange)||/paint|layout|strict|content/.test(s.contain)||
  /size/.test(s.containerType||'')||s.contentVisibility=='auto';}
// The box an element is drawn in: its slot where it is given to a shadow
// tree, the shadow tree's host above the tree's top.
function up(n){var p=n.assignedSlot||n.parentNode;return p&&p.nodeType==11&&p.host?p.host:p;}
function far(a,b){return Math.abs(a-b)>.5;}
// Whether two lists hold the same nodes in the same order.
function same(a,b){var i=a.length;if(i!=b.length)return false;while(i--)if(a[i]!==b[i])return false;return true;}
// Whether an element stays put in the window when the page scrolls: fixed,
// or in a fixed box, with no ancestor above that holds fixed boxes.
function fixd(a){var f=0,s;for(;a&&a!=d.body&&a!=d.documentElement;a=up(a)){s=w.getComputedStyle(a);if(s.position=='fixed')f=1;else if(f&&holds(s))f=0;}
 return f&&!holds(w.getComputedStyle(d.body));}
// The element's nearest sticky box (itself or an ancestor) and how far from
// the window's top it sticks.
function sticky(a){var s;for(;a&&a.nodeType==1;a=a.parentNode){s=w.getComputedStyle(a);if(s.position=='sticky'&&s.top!='auto')return [a,N(s.top)];}return null;}
// Whether a box draws nothing of its content: fully transparent, scaled
// to nothing on an axis (a collapsed menu's scaleY(0)), or clipped to
// nothing by a clip-path inset (a menu revealed by one).
function nil(s,e){var m=/matrix/.test(s.transform)&&s.transform.replace(/^[^(]*/,'').match(/-?[\d.]+(e-?\d+)?/g),k=m&&m.length>6?4:2,
  c=/^inset\(([^)]*)\)/.exec(s.clipPath||''),W=e.offsetWidth,H=e.offsetHeight,v,i;
 if(c){v=trim(c[1].split(' round')[0]).split(/\s+/);v=[v[0],v[1]||v[0],v[2]||v[0],v[3]||v[1]||v[0]];
  for(i=0;i<4;i++)v[i]=/%$/.test(v[i])?N(v[i])*(i%2?W:H)/100:N(v[i]);
  if(v[0]+v[2]>0&&v[0]+v[2]>=H||v[1]+v[3]>0&&v[1]+v[3]>=W)return true;}
 return N(s.opacity,1)<=0||m&&Math.abs(m[0]*m[k+1]-m[1]*m[k])<1e-9||/(^|\s)0(\s|$)/.test(s.scale||'');}
// How the page shows an element, measured: whether it is drawn at all (it
// has a box, which display:none on it or an ancestor takes away; it is not
// invisible, nor in the content of a closed details element or of one whose
// content-visibility is hidden, which keep their boxes where engines
// without checkVisibility measure them; neither it nor an ancestor draws
// nothing (see nil); it does not lie wholly where nothing is ever seen:
// outside the window when fixed to it, before the page's top edge or its
// start edge otherwise, unless it lies wholly outside a box that clips it:
// a panel scrolled past it, which a scroll brings it back into), and the
// boxes that clip it (scrolling panels, overflow hidden or clip, paint
// containment), each with the axes it clips. Only the boxes whose content
// the element is part of clip it: a fixed box escapes all but an ancestor
// that holds fixed boxes, an absolute one all up to the ancestor it is
// positioned in.
function sight(a){var s=w.getComputedStyle(a),k=s.position,c=[],q=a,p,t,x,y,b=box(a),v=vp(),f,
  on=(a.checkVisibility?a.checkVisibility({visibilityProperty:true,checkVisibilityCSS:true}):s.visibility=='visible'&&a.getClientRects().length>0)&&!nil(s,a);
 if(!fixd(a))v={x:w.getComputedStyle(d.documentElement).direction=='rtl'?-1/0:0,y:0,w:1/0,h:1/0};
 f=b.r<=v.x&&b.l<v.x||b.b<=v.y&&b.t<v.y||b.l>=v.x+v.w&&b.r>v.x+v.w||b.t>=v.y+v.h&&b.b>v.y+v.h;
 for(p=up(a);on&&p&&p.nodeType==1&&p!=d.body&&p!=d.documentElement;q=p,p=up(p)){t=w.getComputedStyle(p);
  if(t.contentVisibility=='hidden'||p.localName=='details'&&!p.open&&q.localName!='summary'||nil(t,p))on=false;
  if(k=='fixed'?!holds(t):k=='absolute'&&t.position=='static'&&!holds(t))continue;
  k=t.position;x=t.overflowX!='visible';y=t.overflowY!='visible';if(/paint|strict|content/.test(t.contain))x=y=true;
  if((x||y)&&!/^(inline|contents)$/.test(t.display))c.push([p,x,y]);}
 if(f&&!(c.length&&apart(b,room(c))))on=false;
 return [on,c];}
// The box of the top layer the element lies in (a modal dialog, an open
// popover; a dialog fixed to the window is modal where :modal is unknown)
// or one that keeps the focus to itself (aria-modal): the innermost, else
// the body.
function layer(a){var h=null,x,i,q=['dialog:modal',':popover-open','[aria-modal=true]','dialog[open]'];
 for(i=0;i<q.length;i++){try{x=a.closest(q[i]);}catch(e){x=null;}
  if(x&&(i<3||w.getComputedStyle(x).position=='fixed')&&(!h||h.contains(x)))h=x;}
 return h||d.body;}
// Whether two boxes (l, t, r, b) have nothing in common.
function apart(a,b){return a.r<=b.l||a.l>=b.r||a.b<=b.t||a.t>=b.b;}
// Where on the page those boxes let the element show: the inside of each,
// within its borders and scroll bars.
function room(c){var r={l:-1/0,t:-1/0,r:1/0,b:1/0},i,p,b,x,y;
 for(i=0;i<c.length;i++){p=c[i][0];b=box(p);x=b.l+p.clientLeft;y=b.t+p.clientTop;
  if(c[i][1]){r.l=Math.max(r.l,x);r.r=Math.min(r.r,x+p.clientWidth);}
  if(c[i][2]){r.t=Math.max(r.t,y);r.b=Math.min(r.b,y+p.clientHeight);}}
 return r;}
function findFrame(win,name){var i,f;try{if(win.frames[name]&&win.frames[name]!=win)return win.frames[name];
 for(i=0;i<win.frames.length;i++){f=findFrame(win.frames[i],name);if(f)return f;}}catch(e){}return null;}
function topPos(win){var x=0,y=0,f,r;try{while(win.frameElement){f=win.frameElement;r=f.getBoundingClientRect();
 x+=r.left+f.clientLeft;y+=r.top+f.clientTop;win=win.parent;}}catch(e){}return {x:x,y:y};}
function fileUrl(p){p=noSlash(unq(p).replace(/\\/g,'/'));return /^[a-z][a-z0-9+.-]+:/i.test(p)?p:'file:///'+p.replace(/^\/+/,'');}

// ---- styles: each orvCreateCSS call is the next style of the menu being built
w.orvCreateCSS=function(a,k,al,fc,bg,bi,f,ul,bs,bw,bc,p,c){
 pend.push({al:I(al),fc:fc,bg:bg,bi:I(bi),f:f,ul:ul,bs:trim(bs)||'none',bw:N(bw),bc:bc,p:p,c:I(c)});};
function font(s,f){var t,i=0,fam;s.fontStyle=s.fontWeight=s.fontSize=s.fontFamily='inherit';if(f==null)return;
 t=trim(f).split(/\s+/);
 for(;i<t.length;i++){if(t[i]=='italic')s.fontStyle='italic';else if(t[i]=='bold')s.fontWeight='bold';else break;}
 if(i<t.length&&/^[\d.]/.test(t[i]))s.fontSize=px(t[i++]);
 else if(i<t.length&&/^(xx?-|small|medium|large|smaller|larger)/.test(t[i]))s.fontSize=t[i++];
 fam=t.slice(i).join(' ');if(fam)s.fontFamily=fam;}
function look(e,c,m){var s=e.style,i;if(!c)return;
 s.color='inherit';if(c.fc!=null)s.color=S(c.fc);
 s.backgroundColor='transparent';if(c.bg!=null)s.backgroundColor=S(c.bg);
 i=m.img(c.bi);s.backgroundImage=i?'url("'+i.u+'")':'none';
 s.borderStyle=c.bs;s.borderWidth=c.bs=='none'?'0':c.bw+'px';s.borderColor=c.bc!=null?S(c.bc):'currentcolor';}
function bw(c){return c&&c.bs!='none'?c.bw:0;}
// Padding "top right bottom left"; a number may come without its unit.
function pads(c){var t=trim(c&&c.p).split(/[\s,]+/),o=[],i;for(i=0;i<4;i++)o.push(N(px(t[i]||'0')));return o;}

// ---- menus
function Menu(a){var m=this,ic=w.orvImagesColl||[],i,o;
 m.name=S(w.orvMenuName);m.css=pend;pend=[];
 m.imgs=[];for(i=0;i+2<ic.length;i+=3)m.imgs.push({n:unq(ic[i]),w:N(ic[i+1]),h:N(ic[i+2])});
 m.path=noSlash(unq(w.orvMenuPath));m.ipath=noSlash(m.path+S(w.orvImagesPath));
 // A preview resolves links against the folder of the compiled menu.
 m.base=typeof w.orvprp=='string'&&trim(w.orvprp)?fileUrl(w.orvprp):m.path;
 m.sepr=w.orvSepr||['0','','',''];m.rtl=N(w.orvRTLSupport)==1;
 m.frame=S(w.orvSubmenusFrame);m.foff=N(w.orvSubmenusFrameOffset);
 m.z=m.zb=N(w.orvzindex,1000);m.pop=N(a[0]);m.sticky=N(a[11]);
 m.corner=N(a[8]);m.x=N(a[9],N(a[22]));m.y=N(a[10],N(a[23]));m.rel=N(a[20]);m.rc=N(w.orvRelativeCorner);
 o=OFS[w.orvLibNo];if(w.orvLibNo==2&&/Konqueror/.test(navigator.userAgent))o='orvKon';
 m.ox=o?N(w[o+'OffsetX']):0;m.oy=o?N(w[o+'OffsetY']):0;
 m.cn=[];m.open=[];m.lay=0;
 if(!w.orvm)w.orvm=[];w.orvm.push(m);}
Menu.prototype={
 img:function(i){var g=this.imgs[I(i)];if(!g)return null;if(!g.u)g.u=this.ipath+'/'+encodeURIComponent(g.n);return g;},
 // A relative link (no scheme, not starting with "/" or "#") is relative to the menu file's folder.
 url:function(l){l=S(l);if(!l||/^[a-z][a-z0-9+.-]*:/i.test(l)||/^[\/#]/.test(l))return l;return this.base+'/'+l;},
 // lay counts the changes of the page's layout: how the page shows the
 // elements groups are placed at is measured again after each.
 buildMenu:function(){var m=this,re=function(){m.lay++;m.place();},wt=function(e){var t=e.target;if(t==d?m.tracked():m.chain().indexOf(t)>=0){m.sf=1;m.watch();}},lc=function(){m.changed();};
  if(!d.body){on(d,'DOMContentLoaded',function(){m.buildMenu();});return;}
  if(m.built)return;m.built=1;
  if(w.ResizeObserver)m.ro=new w.ResizeObserver(function(){m.lay++;if(m.follow())m.watch();});
  // Nodes added or removed where they may matter (see spot): groups left
  // in a replaced body go into the new one; the element is looked for
  // again once the one held has left the page (a header rendered late or
  // anew, a dialog made as it opens). What touches a followed element costs
  // one measurement (see near), and the nodes watched are chosen anew
  // where it may have changed the boxes around the element (a shadow tree
  // given to one of them tells nothing itself).
  // Such a change may also have put the element into a top layer or taken
  // it out (the bar moved into a modal dialog or a popover, or back), as
  // a change of its size or drawing tells of no more: the groups go with it.
  if(w.MutationObserver)(m.dm=new w.MutationObserver(function(r){var e=m.root.el,n=0,k,a=m.rel&&m.root.on&&m.anchor();
    if(e&&!e.isConnected&&d.body){m.hm=0;m.home(m.an&&m.an.isConnected&&m.an);n=1;}
    if(m.rel&&m.root.on&&a!=m.an){m.lay++;m.place();n=1;}
    else if(k=m.near(r)){if(k&1&&a&&layer(a)!=(m.hm||d.body)){m.lay++;m.place();}else lc();n|=k;}
    if(n&1||k&&!same(m.links(),m.ch))m.spot();}));
  m.spot();
  // Every group exists from the start, closed and hidden from assistive
  // technology, so that each item names the group it opens. Its items
  // follow: the main group's at once, the others' when their group first
  // opens or in short slices after the main group has been painted, so a
  // large menu shows as soon as a small one (the images of the groups are
  // still asked for before they open).
  for(var i=0;i<m.cn.length;i++)m.cn[i].make();
  if(!m.pop)m.root.show(0);
  m.slices();
  on(w,'resize',re);on(w,'load',re);on(d,'DOMContentLoaded',re);
  // Groups at page elements follow them wherever anything may have moved
  // them: a scroll of the page or of any element inside it, the window's
  // size, a picture or other part of the page arriving, a transition or
  // animation, a change of size of the element, an element around it or
  // the body (which a layout pushing the element along also changes). A
  // scroll changes no layout. One of a box not holding the element, or its
  // transition, is left to the element's observer (see Group.spy).
  // The transition of the box the library puts after an element hidden by
  // its visibility (see probe) is told of to the library alone, that of
  // an element rendered anew with its id too (then the one probed).
  for(i=0;i<9;i++)on(i?d:w,['resize','scroll','load','transitionrun','transitionend','animationstart','animationend','transitionstart','transitioncancel'][i],i==1?wt:i>2?function(e){if(e.pseudoElement&&e.propertyName=='visibility'&&e.target.id==m.pq){e.stopPropagation();if(m.pa)m.pa=e.target;}m.anims(e.target);}:lc,1);
  // What rules of the page may match anew: a link to a fragment (:target), a
  // box checked or a field changed (:checked ~ its sibling), a popover or
  // details toggled, the page's web fonts arrived; and a click, on which a
  // page's script may start an animation (a carousel's next slide).
  // The pointer entering or leaving the menu changes what :hover matches
  // (a mega menu's bar shown while the pointer is on its item).
  on(d,'mouseover',function(e){if(!m.inTree(e.target)||!m.inTree(e.relatedTarget))lc();},1);
  // What a look waits for (see look) the user's input may have brought: it
  // looks at once.
  for(i=0;i<4;i++)d.addEventListener(['pointermove','keydown','wheel','touchstart'][i],function(){if(m.lt&&!m.ls){m.lk=LOOK;lc();}},{capture:true,passive:true});
  on(w,'hashchange',lc);on(d,'change',lc,1);on(d,'input',lc,1);on(d,'toggle',lc,1);on(d,'click',lc,1);if(d.fonts)on(d.fonts,'loadingdone',lc);
  on(w,'scroll',function(){var i,g;for(i=0;i<m.cn.length;i++){g=m.cn[i];if(g.on&&g.dr&&!g.ab)g.drifted();}});
  on(d,'mousedown',function(e){if(!m.inTree(e.target)){m.closeAll();m.dropCross();}});
  on(d,'keydown',function(e){if(e.keyCode==27&&!e.altKey&&!e.ctrlKey&&!e.metaKey)m.esc(e);});
  // The pointer leaving the window (or the frame) leaves the menu too.
  on(d,'mouseout',function(e){if(!e.relatedTarget&&m.open.length){m.ptr=0;m.outside();}});
  // A tap outside closes the groups even where the page keeps taps from becoming mouse presses.
  on(d,'pointerdown',function(e){if(e.pointerType=='touch'&&!m.inTree(e.target)){m.closeAll();m.dropCross();}});
  // A page brought back by Back or Forward starts with every group closed.
  on(w,'pageshow',function(e){if(e.persisted)m.rest();});
  if(!w.orvMc){w.orvMc=1;on(d,'DOMContentLoaded',clickAttrs);on(w,'load',clickAttrs);}},
 // A press on the menu, or on the element that showed one of its popups, leaves it open.
 inTree:function(t){for(var i=0;i<this.cn.length;i++){var g=this.cn[i];if(g.el&&g.el.contains(t)||g.on&&g.anch&&g.anch.contains(t))return 1;}return 0;},
 // The main group at a corner of the window, or with the corner
 // orvRelativeCorner on a corner of the element "orvAnchor-<menu>"; then the
 // distances and this browser's offsets.
 place:function(k){var m=this,r=m.root,e=r.el,v,W,H,X,Y,x,y,a,b,f=0,c=m.corner;if(!e||!r.on||r.man||r.at)return;
  // An element gone while the pointer or the focus is in the menu: the
  // group stays where it is until they leave it.
  if(m.rel&&!r.hold&&!r.out&&!m.anchor()&&m.kept())return;
  // Measured with the group out of the way, so its old place adds no scroll bar.
  setPos(e,0,0);v=vp();X=m.x+m.ox;Y=m.y+m.oy;
  if(r.t==2)e.style.width=v.w+'px';
  W=e.offsetWidth;H=e.offsetHeight;r.hold=0;
  // A static menu keeps to the top of the page; a drifting one to the window.
  if(r.dr%3==2||!r.dr)v.x=0;if(r.dr%3==0)v.y=0;
  // A menu whose element is not in the page (not yet rendered, or taken
  // away by a script) shows nowhere until it is.
  if(m.rel){a=m.an=m.anchor();
   if(a){m.home(a);f=m.lift(a);b=box(a);x=b.l+b.w*cx(c)-W*cx(m.rc)+X;y=b.t+b.h*cy(c)-H*cy(m.rc)+Y;}
   else{r.hold=1;r.drop();r.spy();m.home();m.spot();}}
  if(x==null){x=v.x+(cx(c)==1?v.w-W-X:cx(c)?(v.w-W)/2+X:X);y=v.y+(cy(c)==1?v.h-H-Y:cy(c)?(v.h-H)/2+Y:Y);}
  if(r.t==2)x=v.x;
  if(a)r.pf=f;pin(e,a&&r.fixes(a));setPos(e,x,y);v=vp();r.vx=x-v.x;r.vy=y-v.y;if(a)r.seen(a,b,v);
  r.fit(a);r.vis();if(!k)m.reopen();if(a)m.watch();},
 slices:function(){var m=this,k=0,on1=0,go=function(){var t0=+new Date();
   while(k<m.cn.length&&+new Date()-t0<SLICE)m.cn[k++].build();if(k<m.cn.length)later(go,0);},
  start=function(){if(!on1){on1=1;later(go,0);}};
  // After the next frame; a window that paints no frames (hidden) starts anyway.
  if(w.requestAnimationFrame)w.requestAnimationFrame(start);later(start,100);},
 // The groups are drawn above the element they are placed at: above the
 // stacking order of its outermost positioned ancestor (a navigation bar
 // fixed at the top at 1030, say), whatever orvzindex says. True when the
 // element is fixed to the window. Above the top of a shadow tree comes
 // its host (an element a web component took into its tree).
 lift:function(a){var m=this,z=0,x=a,s,i,p;for(;a&&a!=d.body&&a!=d.documentElement;a=p){p=a.parentNode;if(p&&p.nodeType==11)p=p.host;s=w.getComputedStyle(a);
   if(s.zIndex!='auto'&&(s.position!='static'||p&&p.nodeType==1&&/flex|grid/.test(w.getComputedStyle(p).display)))z=N(s.zIndex);}
  if(z>=m.zb){m.zb=z+1;for(i=0;i<m.cn.length;i++)if(m.cn[i].el)m.cn[i].el.style.zIndex=m.zb+m.cn[i].depth;}return fixd(x);},
 // Groups at page elements where their elements are now (see Group.track);
 // true when one moved.
 follow:function(){var m=this,v=vp(),k=0,i,g,a;for(i=0;i<m.cn.length;i++){g=m.cn[i];a=g.on&&g.ab&&g.elem();if(a&&g.track(a,v)){k=1;if(g.mv)m.look();}
   // The main group's element gone while the group was kept (see kept):
   // hidden once nothing keeps it.
   else if(!a&&g==m.root&&g.on&&g.ab&&m.rel&&!g.man&&!g.hold)m.place(1);}return k;},
 // What no event tells of (a rule matching anew, a script's animation) is
 // looked for while a group at an element is hidden or its element was
 // last seen moving other than by a scroll; each look that finds all as it
 // was waits longer, up to LATE, so that a group shows within half a
 // second of its element; the user's input looks at once. An element with
 // no box, or wholly outside a scrolled box that clips it (ws), is left to
 // the observers of its size and place. One hidden by its own visibility
 // costs a read of that alone, and no layout; where it tells of that
 // changing itself (see probe), it is looked at only every LONG.
 look:function(){var m=this;if(m.lt&&!m.ls)return;if(m.lt)w.clearTimeout(m.lt);m.ls=0;m.lk=LOOK;m.lt=later(function f(){var k=m.still(),i,g;m.lk=Math.min(m.lk*2,LATE);
   if(k>1){m.lay++;if(m.follow()){m.watch();m.lk=LOOK;}
    for(k=i=0;i<m.cn.length;i++){g=m.cn[i];if(g.on&&g.ab&&(g.mv||g.out&&!g.ws&&g.boxed()))k=1;}}
   for(i=0;i<m.cn.length;i++)m.cn[i].mv=0;m.ls=k<0;m.lt=k?later(f,m.ls?LONG:m.lk):0;},LOOK);},
 // What a look would find: 2 where something may be new (a group at an
 // element moving, or hidden while its element is drawn or no longer
 // outside a scrolled box that clips it); else 1 while an element stays
 // invisible by its own style, to be looked at again, -1 where the one
 // such element tells of it (see probe); 0 when none is left to look for.
 still:function(){var m=this,k=0,u=0,i,g,a,v;for(i=0;i<m.cn.length;i++){g=m.cn[i];if(!g.on||!g.ab)continue;if(g.mv)return 2;
   if(g.out&&!g.ws&&(a=g.elem())){if(!g.nd)return 2;v=w.getComputedStyle(a).visibility=='visible';if(v&&g.boxed())return 2;
    if(!v){if(!u&&m.probe(a)){u=1;if(!k)k=-1;}else k=1;}}}if(!u)m.probe();return k;},
 // An element hidden by its own visibility, which any rule of the page may
 // change with nothing told of it, tells of that change itself: an empty
 // box after it, from a sheet of the menu's, inherits its visibility with
 // a transition, whose events the library hears first and keeps from the
 // page (see buildMenu). Not where the page puts content after it, nor in
 // a browser without :where() (the page's rules win over the sheet's) or
 // where a rule of the page takes that transition away or changes its
 // time (a site's setting that stills motion, 0 s): such an element is
 // looked at. The box goes once the element is drawn or no longer
 // looked for, after the frames that show its group: taking a sheet
 // away lays out the whole page anew. A script that takes the sheet out
 // (the head rendered anew) brings a look, which puts it back; the head
 // is watched for that only while the sheet is in it. True where the
 // element tells.
 probe:function(a){var m=this,s=m.ps,e=w.CSS&&w.CSS.escape,c;
  if(!a||a!=m.pa){if(s&&s.parentNode)s.parentNode.removeChild(s);if(m.ph)m.ph.disconnect();if(!a||!e||!a.id||a.getRootNode&&a.getRootNode()!=d||/^(img|input|video|canvas|iframe|embed|object|select|textarea)$/.test(a.localName)||!/^(none|normal)$/.test(w.getComputedStyle(a,'::after').content))return m.pa=0;
   if(!s)s=m.ps=d.createElement('style');m.pa=a;m.pq=a.id;
   s.textContent=':where(#'+e(a.id)+')::after{content:"";position:absolute;visibility:inherit!important;transition:visibility 1ms!important}';}
  if(!s.parentNode){(d.head||d.documentElement).appendChild(s);if(w.MutationObserver)(m.ph=m.ph||new w.MutationObserver(function(){if(m.pa&&!s.parentNode)m.look();})).observe(s.parentNode,{childList:true});}
  c=w.getComputedStyle(a,'::after');return c.transitionProperty+c.transitionDuration+c.transitionDelay=='visibility0.001s0s';},
 // The menu's groups live in the box of the top layer (or the one keeping
 // the focus) where the element they are placed at lies: drawn in that
 // layer, reached by Tab there; in the body otherwise. Moved, a group no
 // longer holds the pointer that was in it (a closed dialog's group put
 // back in the body under the pointer is not kept for it).
 home:function(a){var m=this,h=a?layer(a):d.body,i,e;if(h==(m.hm||d.body)&&m.cn[0].el&&m.cn[0].el.parentNode==h)return;m.hm=h;
  for(i=0;i<m.cn.length;i++){e=m.cn[i].el;if(e)h.appendChild(e);}m.ptr=0;},
 // Follows them in the next frame, before it is drawn, and in the frames
 // after it only while one is seen moving or a transition or animation of
 // its element or a box around it runs (a header sliding away), or the
 // page scrolled since the last frame (sf): the browser's observer is
 // armed again once, after the scroll, not in each of its frames. The
 // first measurement comes where the browser has just laid the page out
 // (a new observation of the root's size), not in a frame callback, which
 // would lay out early what the page changed.
 watch:function(){var m=this,E=d.documentElement,f=function(){var s=m.sf;m.sf=0;m.wf=m.follow()||s||m.anim()?w.requestAnimationFrame(f):0;if(!m.wf)m.spy();};
  if(m.wf)return;if(!w.requestAnimationFrame){m.follow();return;}
  if(w.ResizeObserver&&!m.po)m.po=new w.ResizeObserver(function(){m.po.disconnect();if(m.wf<0)f();});
  // Armed in a frame callback: armed while the browser reports sizes (a
  // box around the element grew), the root's observation would come too
  // late for that report, which the page would hear of as an error.
  m.wf=w.requestAnimationFrame(m.po?function(){m.wf=-1;m.po.observe(E);}:f);},
 // Something may have shown, hidden or moved the elements: one measurement
 // in the next frame, where a group at an element is open.
 // A change while an element tells of its visibility (see probe) may have
 // taken that telling away (a class stilling the page's transitions): it
 // is looked at soon; one that gives the element content of the page's
 // after it (an icon put there as the bar shows) takes the box away at
 // once, before that content is drawn out of its line.
 changed:function(){var m=this,a=m.pa;m.lay++;m.fa=1;if(a&&!/^(""|none|normal)$/.test(w.getComputedStyle(a,'::after').content))m.probe();if(m.ls)m.look();if(m.tracked())m.watch();},
 // The nodes of the page watched (see buildMenu): while the menu's element
 // is looked for, the whole document, where its id may come anywhere;
 // else the nodes whose children hold a followed element or the groups
 // (a replaced body); any attribute of a followed element or a box around
 // it, <html> included (a class, a style, hidden, open, aria-hidden, a
 // data- attribute), which may show, hide or move it without changing any
 // size (visibility, a transform); and the boxes before those, whose class
 // or children may (.alerts:not(:empty) ~ .bar). A feed or a ticker
 // elsewhere on the page costs nothing. Their sizes are observed too.
 spot:function(){var m=this,c=m.links(),n,k,b=[],i,s,q,f='orvRo-'+m.name;
  for(i=0;i<c.length;i++){s=c[i];if(!s[f]){s[f]=1;if(m.ro&&s!=d.documentElement)m.ro.observe(s);}}
  if(!m.dm)return;m.ch=c;k=m.rel&&m.root.on&&!(m.an&&m.an.isConnected);n=[d];
  if(!k){for(s=m.hm||d.body;s&&s.nodeType==1;s=up(s))if(c.indexOf(s)<0)n.push(s);
   for(i=0;i<c.length;i++){s=c[i].parentNode;if(s&&s.nodeType==11)n.push(s);for(s=c[i].previousElementSibling;s;s=s.previousElementSibling)b.push(s);}}
  q=[k].concat(n,0,c);if(!m.sw||!same(q,m.sw)){m.sw=q;m.sg=(m.sg|0)+1;m.dm.disconnect();if(k){m.dm.observe(d,{childList:true,subtree:true,attributes:true,attributeFilter:['id']});return;}
   for(i=0;i<n.length;i++)m.dm.observe(n[i],{childList:true});
   for(i=0;i<c.length;i++)m.dm.observe(c[i],{childList:true,attributes:true});}
  for(i=0;i<b.length;i++)m.by(b[i]);},
 // A box before one of those, watched from now on; one that has left
 // stays watched (what changes in it then is no longer near) until the
 // nodes watched are chosen anew.
 by:function(s){var m=this,o='orvDm-'+m.name;if(s[o]!==m.sg){s[o]=m.sg;m.dm.observe(s,{childList:true,attributes:true,attributeFilter:['id','class']});}},
 // Whether changed nodes may show, hide or move a followed element: nodes
 // added or removed, or an attribute changed, in it or a box around it
 // (3 where one of those came or went, it went to another slot of a
 // shadow tree, or a box opened or closed, maybe as a top layer: the nodes
 // watched are chosen anew, and where the groups live; a node put before
 // one of them alone is watched at once, as a ticker or a chat puts them),
 // nodes or a class in a box before one of those (.off ~ .bar,
 // .alerts:empty ~ .bar); what changes inside the element, its observed
 // size tells.
 near:function(r){var c=this.chain(),i,j,t,q,k=0,a,h;
  for(i=0;c.length&&i<r.length;i++){t=r[i].target;if(t.nodeType==11)t=t.host;
   if((j=c.indexOf(t))>=0){if(/^(slot|name|open|aria-modal)$/.test(r[i].attributeName))return 3;
    if(r[i].type=='childList'){if(!j||c[j-1].parentNode!=t)return 3;for(a=r[i].removedNodes,h=0;h<a.length;h++)if(c.indexOf(a[h])>=0)return 3;
     for(a=r[i].addedNodes,h=0;h<a.length;h++)if(a[h].nodeType==1&&a[h].compareDocumentPosition(c[j-1])&4)this.by(a[h]);}k=2;}
   else if(!k&&t!=q){q=t;j=c.indexOf(up(t));if(j>0&&t.compareDocumentPosition(c[j-1])&4)k=2;}}return k;},
 // The followed elements and the boxes around them: as the nodes watched
 // were last chosen (a change to any of them chooses them anew), or now.
 chain:function(){return this.ch||this.links();},
 links:function(){var m=this,c=[],i,g,a;for(i=0;i<m.cn.length;i++){g=m.cn[i];a=g.on&&g.ab&&g.elem();for(;a&&a.nodeType==1;a=up(a))c.push(a);}return c;},
 tracked:function(){for(var i=0;i<this.cn.length;i++){var g=this.cn[i];if(g.on&&(g.ab||g.hold))return 1;}return 0;},
 // A transition or animation begun on a followed element or a box around
 // it is followed to its end; an endless one is left to the element's
 // observer (see Group.spy).
 anims:function(t){var m=this;if(m.chain().indexOf(t)<0)return;
  if(t.getAnimations){if(!m.ta)m.ta=[];if(m.ta.indexOf(t)<0)m.ta.push(t);}m.changed();},
 // The document's own list holds a transition from the frame its class
 // changed in, before the browser tells of it: it is read in the first
 // frame after a change told of (fa), not in those of a scroll. One in a
 // shadow tree is known from its event.
 anim:function(){var m=this,a=m.ta||[],i,g,e,r=function(n){var c=n.effect&&n.effect.getComputedTiming();return n.playState=='running'&&c&&c.endTime<1/0;};
  m.ta=a.filter(function(t){return t.getAnimations().some(r);});if(m.ta.length)return 1;
  a=m.fa&&d.getAnimations?d.getAnimations().filter(r):[];m.fa=0;
  for(i=0;a.length&&i<m.cn.length;i++){g=m.cn[i];e=g.on&&g.ab&&g.elem();
   if(e&&a.some(function(n){var t=n.effect.target;return t&&t.contains&&t.contains(e);}))return 1;}return 0;},
 // The element of the menu: the one held while it is in the page (in a
 // shadow tree too, where no look-up by id reaches) and keeps its id, else
 // the document's element of that id.
 anchor:function(){var m=this,a=m.an,id='orvAnchor-'+m.name;return a&&a.isConnected&&a.id==id?a:d.getElementById(id);},
 // Whether the pointer or the focus is in an open group of the menu: what
 // the menu then takes from the page (a bar's :hover or :focus-within) is
 // its own doing, and no measurement hides a group for it. A group no
 // longer drawn holds nothing, nor a focus a click gave an item.
 kept:function(){var m=this,t=d.activeElement,p=m.ptr;if(p&&p.isConnected&&p.getClientRects().length)return 1;t=t&&t.orvI;return t&&t.foc&&t.g.pm==m&&t.g.on?1:0;},
 // Then the browser tells of what moves them next (see Group.spy).
 spy:function(){for(var i=0;i<this.cn.length;i++)this.cn[i].spy(1);},
 reopen:function(){for(var i=0;i<this.open.length;i++){var g=this.open[i];if(g.pi&&g.pi.g.on&&!g.at)g.beside(g.pi);}},
 inside:function(){if(this.ct){w.clearTimeout(this.ct);this.ct=0;}},
 outside:function(){var m=this;m.inside();if(!m.sticky)m.ct=later(function(){m.ct=0;m.closeAll();},CLOSE);},
 closeAll:function(){var m=this,o=m.open.slice(0),i;m.inside();for(i=o.length-1;i>=0;i--)if(o[i]!=m.root||m.pop)o[i].hide();},
 rest:function(){var m=this,i,j,a;m.closeAll();m.dropCross();
  for(i=0;i<m.cn.length;i++)for(a=m.cn[i].all(),j=0;j<a.length;j++){a[j].hov=a[j].down=a[j].pin=a[j].foc=0;a[j].paint();}},
 // The items the keyboard reaches, in menu order: each open submenu right after its item.
 order:function(){var o=[],walk=function(g){var a=g.all(),i,t;for(i=0;i<a.length;i++){t=a[i];
   if(t.el&&t.el.tabIndex>=0)o.push(t);if(t.sub&&t.sub.on)walk(t.sub);}};
  if(this.root.on)walk(this.root);return o;},
 dropCross:function(){var m=this;if(m.xg)try{m.xg.pm.closeAll();}catch(e){}m.xg=null;},
 // Escape: a group the keyboard opened closes alone, innermost first, and the
 // focus goes back to the item that opened it; groups the pointer opened all
 // close, the focus going to the main item they hang from.
 esc:function(ev){var m=this,o=m.open,g=null,a=d.activeElement,t=null,i,x;
  for(i=0;i<o.length;i++)if((o[i]!=m.root||m.pop)&&(!g||o[i].depth>=g.depth))g=o[i];
  if(!g)return;if(ev.preventDefault)ev.preventDefault();
  if(g.kb){if(g.pi)m.calm(g.pi);g.hide();return;}
  for(i=0;i<m.cn.length;i++){x=m.cn[i];if(x!=m.root&&x.on&&x.el.contains(a)){while(x.pi&&x.pi.g!=m.root)x=x.pi.g;t=x.pi;break;}}
  if(t)m.calm(t);m.closeAll();},
 // Focuses an item without opening its submenu.
 calm:function(t){var m=this;m.hush=1;try{t.el.focus();}catch(e){}m.hush=0;}
};
// Page code written for the old "onmouseclick" attribute runs on a click.
function clickAttrs(){var a=d.querySelectorAll?d.querySelectorAll('[onmouseclick]'):[],i;
 for(i=0;i<a.length;i++)if(!a[i].orvMc){a[i].orvMc=1;(function(e){on(e,'click',function(){run(e.getAttribute('onmouseclick'),e);});})(a[i]);}}

// ---- groups
function Group(m,pi,o){var g=this;g.pm=m;g.pi=pi;g.items=[];g.ix=m.cn.length;m.cn.push(g);
 g.t=N(o.t);g.when=N(o.when);g.off=N(o.off);g.how=N(o.how);g.dir=N(o.dir);g.al=N(o.al);g.side=N(o.side);
 g.cs=I(o.cs);g.gap=N(o.gap);g.uw=N(o.uw);g.uh=N(o.uh);g.jo=o.jo;g.jc=o.jc;g.op=N(o.op,100);g.ao=N(o.ao);g.w=N(o.w);
 g.dr=N(o.dr);g.depth=pi?pi.g.depth+1:0;g.id='orvGroup-'+tok(m.name)+'-'+g.ix;
 if(o.num!=null&&o.num!=='')w.orvReg[m.name+'-gr'+S(o.num)]=g;
 // A group added after the build (items a page adds) exists at once too.
 if(m.built)g.make();}
Group.prototype={
 addItem:function(){return this.add(arguments,0);},
 addItemWithImages:function(){return this.add(arguments,1);},
 add:function(a,im){var g=this,t=new Item(g),i=7;
  t.st=[I(a[0]),I(a[1]),I(a[2])];t.tx=[a[3],a[4],a[5]];t.tip=S(a[6]);
  if(im){t.im=[a[7],a[8],a[9]];t.ia=[N(a[10],3),N(a[11],3),N(a[12],3)];t.ar=[a[13],a[14],a[15]];i=16;}
  t.sb=S(a[i]);t.js=[a[i+1],a[i+2],a[i+3]];t.ln=a[i+4];t.tg=S(a[i+5]);t.mw=N(a[i+6]);t.mh=N(a[i+7]);t.hf=N(a[i+8],2);i+=9;
  if(im){t.li=[a[i],a[i+1],a[i+2]];t.ri=[a[i+3],a[i+4],a[i+5]];t.bt=[N(a[i+6]),N(a[i+7]),N(a[i+8])];i+=9;}
  t.sep=N(a[i]);t.key=a[i+4];
  // A header or footer item before the group's items is its header, after them its footer.
  if(t.hf!=2){if(!g.items.length&&!g.head)g.head=t;else g.foot=t;}else g.items.push(t);
  if(g.full&&g.el)g.fill();
  return t;},
 all:function(){var a=this.items.slice(0);if(this.head)a.unshift(this.head);if(this.foot)a.push(this.foot);return a;},
 make:function(){var g=this,m=g.pm,e,s;if(g.el)return g.el;
  e=g.el=mk('div',0,'position:absolute;left:0;top:0;display:none;box-sizing:border-box;text-align:left;line-height:normal;white-space:normal;direction:'+
   (m.rtl?'rtl':'ltr'));e.id=g.id;s=e.style;s.zIndex=m.zb+g.depth;g.aria();
  e.dir=m.rtl?'rtl':'ltr';look(e,m.css[g.cs],m);
  if(g.w>0&&g.t==0)s.width=g.w+'px';
  // ptr: the group the pointer is in, so that a main-frame item left after
  // the pointer has already reached its group in this frame does not close it.
  on(e,'mouseenter',function(){m.ptr=e;m.inside();});on(e,'mouseleave',function(){if(m.ptr==e)m.ptr=0;g.loose();m.outside();m.changed();});
  // The items' events are taken here, one listener per event for all the
  // items of the group (eleven per item made a fifth of a large menu's build).
  var T=function(n){for(;n&&n!=e;n=n.parentNode)if(n.orvI)return n.orvI;return null;},
   I=function(f){return function(ev){var t=T(ev.target);if(t)f(t,ev);};};
  // Entering and leaving an item, from outside it whatever lies inside.
  on(e,'mouseover',I(function(t,ev){if(t!=T(ev.relatedTarget)){g.loose(t);t.pin=1;m.inside();t.over();}}));
  on(e,'mouseout',I(function(t,ev){if(t!=T(ev.relatedTarget)){t.pin=0;if(!t.foc)t.out();}}));
  // Keyboard focus opens the submenu as hovering does; a click's focus does not hold the look.
  // The window giving the focus back opens nothing: what was open when it
  // left is still open, and a group closed by Escape or the pointer stays closed.
  on(e,'focusin',I(function(t,ev){if(ev.target!=t.el||pressing||back&&leftEl==t.el)return;t.foc=1;m.inside();if(m.hush){t.hov=1;t.paint();}else t.over();}));
  on(e,'keydown',I(function(t,ev){var k=ev.keyCode;if(ev.altKey||ev.ctrlKey||ev.metaKey)return;
   if(k==9)t.tab(ev);else if(k==13&&!S(t.ln)){t.act();if(ev.preventDefault)ev.preventDefault();}}));
  on(e,'pointerdown',I(function(t,ev){t.touch(ev.pointerType=='touch');}));
  on(e,'touchstart',I(function(t){t.touch(1);}));
  on(e,'mousedown',I(function(t,ev){if(ev.button)return;t.down=1;t.paint();if(t.hf==1)drag(m,ev);}));
  on(e,'mouseup',I(function(t){t.down=0;t.paint();}));
  on(e,'click',I(function(t,ev){t.click(ev);}));
  on(e,'contextmenu',function(ev){var t=T(ev.target);if(w.orvRc){if(t)ev.stopPropagation();w.orvRc(ev,m,t);}});
  // The keyboard focus leaving the menu closes its groups; a group hidden
  // meanwhile (by the pointer) loses its focus without closing the others.
  // The window losing the focus keeps the open groups and the focused item,
  // for the keyboard user to go on from there on coming back.
  on(e,'focusout',function(ev){var t=T(ev.target),r=ev.relatedTarget;if(!r&&away()){leftEl=ev.target;return;}
   if(t&&ev.target==t.el&&t.foc){t.foc=0;if(!t.pin)t.out();}
   if(g.on&&(!r||!m.inTree(r))){m.closeAll();m.changed();}});
  (m.hm||d.body).appendChild(e);g.stop();return e;},
 // Hidden where it stands (its element not drawn, or gone): the focus goes,
 // what it opened closes, and no item stays lit for a pointer that has
 // lost it.
 drop:function(){var g=this,e=g.el;if(e.contains(d.activeElement))try{d.activeElement.blur();}catch(z){}g.shut();g.loose();if(g.pm.ptr==e)g.pm.ptr=0;},
 // Only the item under the pointer holds the pointer: the others let it go,
 // also when the element the pointer was over was replaced (a look with
 // other images) and its leaving was never told.
 loose:function(x){var a=this.all(),i,t;for(i=0;i<a.length;i++){t=a[i];if(t!=x&&t.pin){t.pin=0;if(!t.foc)t.out();}}},
 // The group's items, made once (by its first opening or the build's slices).
 build:function(){var g=this,e=g.make();if(!g.full){g.full=1;g.fill();}return e;},
 fill:function(){var g=this,e=g.el,a=g.all(),h=g.t>0,i,t,q,sp,z,W,C,D,M;e.innerHTML='';
  e.style.display=g.on?'flex':'none';e.style.flexDirection=h?'row':'column';e.style.alignItems='stretch';
  for(i=0;i<a.length;i++){t=a[i];t.make();if(i&&g.gap)t.el.style[h?'marginLeft':'marginTop']=g.gap+'px';e.appendChild(t.el);
   // Separator after an item: width in percent, colour, shadow colour, margin.
   if(t.sep&&t.hf==2){q=g.pm.sepr;W=N(q[t.sep*4]);C=S(q[t.sep*4+1]);D=S(q[t.sep*4+2]);M=N(q[t.sep*4+3],3);
    sp=t.sepEl=mk('div',e);z=sp.style;z.alignSelf='center';z.flex='none';
    if(h){z.width='0';z.margin='0 '+M+'px';z.borderLeft='1px solid';z.borderLeftColor=C;if(D){z.borderRight='1px solid';z.borderRightColor=D;}sp.pct=W;}
    else{z.height='0';z.width=W+'%';z.margin=M+'px 0';z.borderTop='1px solid';z.borderTopColor=C;if(D){z.borderBottom='1px solid';z.borderBottomColor=D;}}}}},
 // Uniform item sizes and the height of separators in a row, measured while shown.
 measure:function(){var g=this,a=g.all(),h=g.t>0,i,mx=0,k=h?'width':'height';
  if(h&&g.uw||!h&&g.uh){for(i=0;i<a.length;i++)a[i].el.style[k]='auto';
   for(i=0;i<a.length;i++)mx=Math.max(mx,h?a[i].el.offsetWidth:a[i].el.offsetHeight);
   for(i=0;i<a.length;i++)a[i].el.style[k]=mx+'px';}
  for(i=0;i<a.length;i++)if(a[i].sepEl&&a[i].sepEl.pct!=null)a[i].sepEl.style.height=Math.round(g.el.clientHeight*a[i].sepEl.pct/100)+'px';},
 // Opening: laid out hidden, placed, then shown with the group's effect. A
// group placed by page code or from another frame (at) keeps that place.
 begin:function(){var g=this,m=g.pm,e=g.build();
  if(!g.on){g.on=1;g.kb=!!(g.pi&&g.pi.foc);m.open.push(g);g.aria();e.style.display='flex';e.style.visibility='hidden';g.measure();g.fresh=1;}return e;},
 // A closed group is hidden from assistive technology and out of the tab order.
 aria:function(){var e=this.el;if(!e)return;if(this.on){e.removeAttribute('aria-hidden');e.removeAttribute('inert');}
  else{e.setAttribute('aria-hidden','true');e.setAttribute('inert','');}},
 // Laid out again once an image of unknown size has arrived, and kept
 // beside its item (the groups it opens beside theirs).
 relay:function(){var g=this,m=g.pm;if(g.rl)return;g.rl=later(function(){var a=g.all(),i;g.rl=0;
   for(i=0;i<a.length;i++)a[i].paint(1);if(!g.on)return;g.measure();
   if(!g.pi)m.place();else{if(!g.at)g.beside(g.pi,1);m.reopen();}},0);},
 reveal:function(n,dir){var g=this,e=g.el,f=g.fresh;g.fresh=0;g.vis();
  if(f){if(!n)g.effect(dir);run(g.jo,e);}},
 // Hidden while it waits for its element (hold) or its element does not
 // show (out); not before it is revealed.
 vis:function(){var g=this;if(!g.fresh)g.el.style.visibility=g.hold||g.out?'hidden':'inherit';},
 // show(): opens the group and the groups it opens from; show(1) and show(2)
 // (page code, a rebuilt preview) open it at once, without the effect.
 show:function(n){var g=this,m=g.pm;if(!m.built){m.buildMenu();if(!m.built)return;}
  if(!g.pi){if(!g.on){g.begin();g.at=0;m.place();g.reveal(n,3);}return;}
  if(!g.pi.g.on)g.pi.g.show(n);
  g.pi.g.shut(g.pi);g.beside(g.pi,n);},
 hide:function(){var g=this,m=g.pm,a=g.all(),i;if(!g.on)return;if(m.ptr==g.el)m.ptr=0;
  for(i=0;i<a.length;i++)if(a[i].sub)a[i].sub.hide();
  g.on=0;g.fresh=0;
  // The focus leaves before the group is hidden from assistive technology:
  // a hidden group never holds it.
  if(g.el.contains(d.activeElement))try{d.activeElement.blur();}catch(e){}
  g.aria();g.el.style.display='none';g.stop();g.spy();
  i=m.open.indexOf(g);if(i>=0)m.open.splice(i,1);
  if(g.pi)g.pi.paint();run(g.jc,g.el);},
 // Closes what the other items of this group opened.
 shut:function(t){var g=this,m=g.pm,a=g.all(),i;for(i=0;i<a.length;i++)if(a[i]!=t&&a[i].sub&&a[i].sub.on)a[i].sub.hide();
  if(g==m.root&&m.xg&&(!t||t.xg!=m.xg)){try{m.xg.hide();}catch(e){}m.xg=null;}},
 // Beside its item: side 0 Auto, 1 right of/below, 2 left of/above the parent
 // group, at the side offset; aligned 0 with the item, 1 with the top/left
 // edge, 2 the bottom/right edge or 3 the centre of the parent group.
 beside:function(t,n){var g=this,m=g.pm,e=g.begin(),v=vp(),p=box(t.g.el),r=box(t.el),W=e.offsetWidth,H=e.offsetHeight,x,y,s,dir,o=g.off;
  if(t.g.t>0){s=g.side==2?-1:g.side==1?1:(p.b+o+H>v.y+v.h&&p.t-o-H>=v.y?-1:1);
   y=s>0?p.b+o:p.t-H-o;x=(g.al==1?p.l:g.al==2?p.r-W:g.al==3?p.l+(p.w-W)/2:r.l)+g.ao;
   x=Math.max(v.x,Math.min(x,v.x+v.w-W));dir=s>0?3:4;}
  else{s=g.side==2?-1:g.side==1?1:m.rtl?-1:1;
   if(!g.side){if(s>0&&p.r+o+W>v.x+v.w&&p.l-o-W>=v.x)s=-1;else if(s<0&&p.l-o-W<v.x)s=1;}
   x=s>0?p.r+o:p.l-W-o;y=(g.al==1?p.t:g.al==2?p.b-H:g.al==3?p.t+(p.h-H)/2:r.t)+g.ao;
   y=Math.max(v.y,Math.min(y,v.y+v.h-H));dir=s>0?1:2;}
  pin(e,t.g.el.style.position=='fixed'&&H<=v.h);setPos(e,x,y);g.at=0;t.paint();g.reveal(n,dir);},
 // Shown by page code with its corner gc on the corner ec of a page element.
 popAt:function(a,gc,ec,ox,oy){var g=this;g.begin();g.pa=[a,gc,ec,ox,oy];g.anch=a;g.at=1;g.ab=0;g.pf=a&&g.pm.lift(a);g.stay();g.reveal(0,3);g.pm.watch();},
 stay:function(){var g=this,e=g.el,q=g.pa,a=q[0],v=vp(),W=e.offsetWidth,H=e.offsetHeight,b;pin(e,a&&g.fixes(a));
  if(a){g.pm.home(a);b=box(a);setPos(e,b.l+b.w*cx(q[2])-W*cx(q[1])+N(q[3]),b.t+b.h*cy(q[2])-H*cy(q[1])+N(q[4]));g.seen(a,b,v);}
  else setPos(e,v.x,v.y);g.vx=e.px-v.x;g.vy=e.py-v.y;g.fit(a);},
 // The element the group is placed at: the menu's for the main group, the
 // one page code named for a group it showed.
 elem:function(){var g=this,m=g.pm;return g.at?g.pa&&g.pa[0]:g==m.root&&m.rel&&!g.man?m.anchor():null;},
 // Whether the element has a box.
 boxed:function(){var a=this.elem();return !!a&&a.getClientRects().length>0;},
 // Fixed to the window as its element was last seen to behave on a scroll of
 // the page (pf: as its styles say, before one), never when taller than the
 // window: the page's scroll has to reach all of its items.
 // A body that holds fixed boxes (a push drawer's transform) holds the
 // group too: nothing in it stays put in the window.
 fixes:function(a){var g=this;if(g.fe!=a){g.fe=a;g.fx=null;g.sk=sticky(a);}return (g.fx!=null?g.fx:g.pf)&&g.el.offsetHeight<=vp().h&&!holds(w.getComputedStyle(d.body));},
 // Notes the element's box and the page's scroll with the group's place;
 // an element new to the menu is watched from now on, with the boxes
 // around it (see spot).
 seen:function(a,b,v){var g=this,m=g.pm;g.ab=[b.l,b.t,b.w,b.h,v.x,v.y];if(m.chain().indexOf(a)<0)m.spot();},
 // What moves or hides the element with no event (a rule matching anew, a
 // script's animation, a box pushing it along) the browser tells as it
 // draws: an observer of the element's intersection with a root box cut
 // to the element's last place fires once it is drawn anywhere else;
 // while it is not drawn, with the window, once it is. While frames are
 // followed (a scroll) it waits; one watching for an element a scrolled
 // box hides wholly is armed in them too. After frames followed (q), one
 // still armed where the element is stays; one whose element has moved is
 // armed anew once the element has been still a while, after a last
 // measurement.
 spy:function(q){var g=this,m=g.pm,a=g.on&&g.ab&&g.elem(),t=g.it,f=1,u=g.out&&g.ws,r,E=d.compatMode=='CSS1Compat'?d.documentElement:d.body,o,cb,z,M,k;
  r=a&&w.IntersectionObserver&&a.getBoundingClientRect();k=r&&[r.top,r.left,r.bottom,r.right,g.out,E.clientWidth,E.clientHeight].join();
  if(q&&g.io&&(k==g.ik||g.rw))return;
  if(g.io){g.io.disconnect();g.io=0;}g.ik=g.rw=0;if(g.sq){w.clearTimeout(g.sq);g.sq=0;}
  if(q&&r){g.sq=later(function(){g.sq=0;m.lay++;if(m.follow())m.watch();else g.spy();},QUIET);return;}
  g.it=1;if(t==null)t=1;if(!r)return;g.ik=k;g.ie=a;
  // An element of no size (an empty placeholder) has no part to lose: the
  // root box is its place and a pixel around it, which it leaves as it moves.
  // One not drawn is reported as any part of it is drawn again, also from
  // lying edge to edge with the box that clipped it away.
  z=!g.out&&(!r.width||!r.height);M=z?1:0;if(g.out||z)t=0;
  o={threshold:g.out?[0,1e-9]:t};
  if(t||z)o.rootMargin=-Math.floor(r.top-M)+'px '+-Math.floor(E.clientWidth-r.right-M)+'px '+-Math.floor(E.clientHeight-r.bottom-M)+'px '+-Math.floor(r.left-M)+'px';
  cb=function(e,n){var q=e[e.length-1],x=z?(q.isIntersecting?1:0):q.intersectionRatio;
   // The first report is of the place it was armed at: what of the
   // element the boxes around it leave becomes the mark. An element
   // wholly outside the boxes that clip it, one of them scrolled, is left to its observer (see
   // track) while that reports nothing of it drawn: from the first report
   // on, which tells if it came back meanwhile. The observer stays: it
   // watches no place.
   if(f){f=0;if(u){if(!x){g.rw=1;return;}}else{if(z?x:!t||Math.abs(x-t)<1e-3)return;if(!z&&x>0){g.it=x;g.spy();return;}}}
   // One watching a place that saw the element leave it (the first frame
   // of a scroll, before the scroll is told) is put away as the frames it
   // starts are followed: else it would stay armed at a place the element
   // has left, and one watching for its return would never be armed.
   if(u)g.rw=g.ws&&!x;if((t||z)&&m.wf){g.io.disconnect();g.io=0;return;}
   m.lay++;if(m.follow()){if((t||z)&&g.io==n){n.disconnect();g.io=0;}m.watch();}else if(!u){g.it=x?1:0;g.spy();}};
  try{o.root=d;g.io=new w.IntersectionObserver(cb,o);}catch(z){delete o.root;g.io=new w.IntersectionObserver(cb,o);}
  g.io.observe(a);},
 // How the page shows the element (see sight), measured again after a
 // change of layout.
 eye:function(a){var g=this,m=g.pm;if(g.ey!=a||g.ly!=m.lay){g.ey=a;g.ly=m.lay;g.sg=sight(a);g.bh=holds(w.getComputedStyle(d.body));}return g.sg;},
 // The group shows only where its element does: hidden while the element
 // is not drawn (nd) or lies wholly outside the boxes that clip it (wo);
 // cut (clip; clip-path is the effects') at each of their edges that cuts
 // the element. The groups it opened close when it hides, and those whose
 // item is cut away. True when it hid or came back.
 fit:function(a){var g=this,e=g.el,s=a?g.eye(a):[1,[]],o=!s[0],c='auto',w=0,r,q,p,W,H,L,T,R,B,x,i;
  if(!o&&s[1].length){r=room(s[1]);q=box(a);
   if(apart(q,r))o=w=1;
   else{p=at(e);W=e.offsetWidth;H=e.offsetHeight;
    L=q.l<r.l?Math.max(0,r.l-p[0]):0;T=q.t<r.t?Math.max(0,r.t-p[1]):0;R=q.r>r.r?Math.min(W,r.r-p[0]):W;B=q.b>r.b?Math.min(H,r.b-p[1]):H;
    if(R<=L||B<=T)o=1;
    else{if(L>0||T>0||R<W||B<H)c='rect('+T+'px,'+R+'px,'+B+'px,'+L+'px)';
     for(x=g.all(),i=0;i<x.length;i++)if(x[i].sub&&x[i].sub.on&&x[i].el&&apart(box(x[i].el),{l:p[0]+L,t:p[1]+T,r:p[0]+R,b:p[1]+B}))x[i].sub.hide();}}}
  if(o&&!g.out&&g.pm.kept())return 0;
  g.nd=!s[0];g.wo=w;g.ws=w&&s[1].some(function(b){return b[0].scrollTop||b[0].scrollLeft;});if(!g.ws||a!=g.ie)g.rw=0;if(g.cv!=c)e.style.clip=g.cv=c;
  if(o==!!g.out)return 0;g.out=o;
  if(o){g.drop();if(g.nd)g.pm.home(a);if(!g.ws)g.pm.look();}else if(a==g.pm.pa)later(function(){if(!g.out&&a==g.pm.pa)g.pm.probe();},DUR);
  g.vis();return 1;},
 // Follows the element from where it was seen last: measured from its box,
 // what a scroll of the page did to it tells whether it stays in the window
 // or on the page. A group taller than the window keeps its place on the
 // page when the page scrolls. The groups it opens move with it. An element
 // no longer drawn has the group hidden at it, moved along by later
 // measurements but in no frames of its own; one wholly outside the boxes
 // that clip it is not followed, nor, where one is scrolled, measured while
 // the observer of its place watches for its return (see spy); drawn
 // again, or back inside them, the group is placed anew.
 // True when it moved, hid or came back.
 track:function(a,v){var g=this,e=g.el,o=g.ab,s=g.eye(a),b,dl,dt,sx,sy,sc,tall,f,x,y,p,k=0;
  if(!s[0]){if(g.nd){b=box(a);if(far(b.l,o[0])||far(b.t,o[1])){if(g.at)g.stay();else g.pm.place(1);}return 0;}
   if(!g.out&&g.pm.kept())return 0;if(g.at)g.stay();else g.pm.place(1);return 1;}
  if(g.nd||g.wo){if(!g.nd&&(g.rw||apart(box(a),room(s[1])))){if(!g.io)g.spy();return 0;}g.fx=null;g.mv=1;if(g.at)g.stay();else g.pm.place(1);return 1;}
  b=box(a);dl=b.l-o[0];dt=b.t-o[1];sx=v.x-o[4];sy=v.y-o[5];sc=far(sx,0)||far(sy,0);tall=e.offsetHeight>v.h;p=at(e);
  // A scroll that moved it on the page by part of its length stuck or
  // freed a sticky box: stuck where it is at its sticking distance.
  if(sc){if(!far(dl,sx)&&!far(dt,sy))g.fx=1;else if(!far(dl,0)&&!far(dt,0))g.fx=0;else if(g.sk)g.fx=far(g.sk[0].getBoundingClientRect().top,g.sk[1])?0:1;}
  g.ab=[b.l,b.t,b.w,b.h,v.x,v.y];
  if(tall&&sc){if(e.style.position=='fixed'){pin(e,0);setPos(e,p[0],p[1]);}}
  else if(far(b.w,o[2])||far(b.h,o[3])){if(g.at)g.stay();else g.pm.place(1);x=at(e);g.carry(x[0]-p[0],x[1]-p[1],sc);k=1;}
  else{f=(g.fx!=null?g.fx:g.pf)&&!tall&&!g.bh;x=e.px+dl;y=e.py+dt;
   if(f==(e.style.position=='fixed')&&!far(x,p[0])&&!far(y,p[1])){e.px=x;e.py=y;}
   else{pin(e,f);setPos(e,x,y);g.vx=x-v.x;g.vy=y-v.y;g.carry(x-p[0],y-p[1],sc);k=1;}}
  if(k&&!sc)g.mv=1;
  return (s[1].length||g.out||g.cv!='auto')&&g.fit(a)||k;},
 // The open groups this one opened move by as much, fixed to the window
 // with it unless taller than the window, and such a group keeps its place
 // on the page when the page scrolls.
 carry:function(dx,dy,sc){var g=this,a=g.all(),h=vp().h,i,c,e,f,p,tall;
  for(i=0;i<a.length;i++){c=a[i].sub;if(!c||!c.on||c.at)continue;e=c.el;tall=e.offsetHeight>h;f=g.el.style.position=='fixed'&&!tall;p=at(e);
   if(tall&&sc)c.carry(0,0,sc);
   else{if(f!=(e.style.position=='fixed')||far(dx,0)||far(dy,0)){pin(e,f);setPos(e,p[0]+dx,p[1]+dy);}c.carry(dx,dy,sc);}}},
 // Keeps the group's place in the window: 1-3 at once (both, vertical,
 // horizontal scrolls), 4-6 smoothly.
 drifted:function(){var g=this,e=g.el,dv=g.dr%3!=0,dh=g.dr%3!=2,
  to=function(){var v=vp();return {x:dh?v.x+g.vx:e.px,y:dv?v.y+g.vy:e.py};};
  if(g.dr<4){var p=to();setPos(e,p.x,p.y);g.pm.reopen();return;}
  if(g.dt)return;g.dt=later(function f(){var p=to(),x=e.px,y=e.py;
   if(Math.abs(p.x-x)<2&&Math.abs(p.y-y)<2){setPos(e,p.x,p.y);g.dt=0;g.pm.reopen();return;}
   setPos(e,x+(p.x-x)/3,y+(p.y-y)/3);g.dt=later(f,30);},30);},
 // Cross-frame: a top-level group of the submenus frame shown beside an item
 // of the main frame. ir is the item's box and fr the main frame's, both in
 // the coordinates of the top window; the group goes to the edge of this
 // frame that faces the main frame, shifted by orvSubmenusFrameOffset.
 frameShow:function(ir,fr){var g=this,m=g.pm,e=g.begin(),v=vp(),sp=topPos(w),W=e.offsetWidth,H=e.offsetHeight,x,y,dir,o=m.foff,il=ir.l-sp.x,it=ir.t-sp.y;
  if(sp.x>=fr.r-1){x=0;y=it+o;dir=1;}else if(sp.x+v.w<=fr.l+1){x=v.w-W;y=it+o;dir=2;}
  else if(sp.y>=fr.b-1){y=0;x=il+o;dir=3;}else{y=v.h-H;x=il+o;dir=4;}
  x=Math.max(0,Math.min(x,v.w-W));y=Math.max(0,Math.min(y,v.h-H));
  setPos(e,v.x+x,v.y+y);g.vx=x;g.vy=y;g.at=1;if(!g.dr)g.dr=1;m.inside();g.reveal(0,dir);},
 // Appearance: 1 unfolding (revealed from one side), 2 unfolding with the
 // content sliding out, in direction 1-8 (0 follows the side it opens to);
 // 3-19 a CSS counterpart of the old transition filters, or unfolding 2.
 // Every effect ends with the group fully shown where it was placed.
 effect:function(auto){var g=this,e=g.el,s=e.style,how=g.how,dir=g.dir||auto||3,t0=+new Date(),W=e.offsetWidth,H=e.offsetHeight,R=Math.sqrt(W*W+H*H)/2,f,mv,
  op=g.op<100?Math.max(0,g.op)/100:1,rx=dir==1||dir==5||dir==6?1:dir==2||dir==7||dir==8?-1:0,ry=dir==3||dir==5||dir==7?1:dir==4||dir==6||dir==8?-1:0;
  g.stop();if(!how)return;
  if(how>2&&!/^(3|6|7|8|9|10|11|12|13|15|17|18|19)$/.test(how))how=2;
  // The effects that move the items carry the groups they open along.
  mv=how==2||how==18;
  f=function(){var p=Math.min(1,(+new Date()-t0)/DUR),q=(1-p)*(1-p),cp='',tr='';
   if(how<3){cp='inset('+(ry<0?q*H:0)+'px '+(rx>0?q*W:0)+'px '+(ry>0?q*H:0)+'px '+(rx<0?q*W:0)+'px)';
    if(how==2){tr='translate('+(-rx*q*W)+'px,'+(-ry*q*H)+'px)';cp='inset('+(ry>0?q*H:0)+'px '+(rx<0?q*W:0)+'px '+(ry<0?q*H:0)+'px '+(rx>0?q*W:0)+'px)';}}
   else if(how==6||how==12||how==15)s.opacity=(1-q)*op;
   else if(how==3)cp='inset(0 '+q*50+'% 0 '+q*50+'%)';
   else if(how==18){tr='scaleX('+(1-q)+')';s.transformOrigin='0 0';}
   else if(how>=8&&how<=11)cp='inset('+q*50+'%)';
   else cp='circle('+((1-q)*R)+'px at 50% 50%)';
   s.clipPath=s.webkitClipPath=cp||'none';s.transform=tr||'none';
   if(p<1)g.fx=later(f,TICK);else g.stop();if(mv)g.kids();};
  f();},
 // A group opened while this one is still unfolding stays beside its
 // item wherever the effect moves it, and beside it where the effect ends.
 kids:function(){var g=this,o=g.pm.open,i,x;for(i=0;i<o.length;i++){x=o[i];if(x.on&&x.pi&&x.pi.g==g&&!x.at){x.beside(x.pi,1);x.kids();}}},
 stop:function(){var g=this,s=g.el&&g.el.style;if(g.fx){w.clearTimeout(g.fx);g.fx=0;}
  if(s){s.clipPath=s.webkitClipPath=s.transform='none';s.opacity=g.op<100?Math.max(0,g.op)/100:1;}}
};

// ---- items
function Item(g){this.g=g;this.state=-1;}
Item.prototype={
 addSubmenu:function(t,when,off,how,dir,al,side,cs,gap,uw,uh,jo,jc,op,ao,num,wd){
  var s=this.sub=new Group(this.g.pm,this,{t:t,when:when,off:off,how:how,dir:dir,al:al,side:side,cs:cs,gap:gap,uw:uw,uh:uh,jo:jo,jc:jc,op:op,ao:ao,num:num,w:wd});
  return s;},
 make:function(){var t=this,m=t.g.pm,u=S(t.ln),tg=t.tg,o,x,e;if(t.el)return;o=t.looks(t.lk());x=o.c&&o.c.made&&o.c.made[o.key];
  // An item with a link is a real link: the browser's own Tab order, Enter,
  // Ctrl and middle click and "open in new tab" work, and readers see it.
  // An item of a look made before is a copy of that look's element, its
  // style already read (a style text written is parsed item by item).
  e=t.el=x?x.cloneNode(false):tpl(u?'a':'div',ITEM);t.cp=!!x;e.orvI=t;
  if(u){e.href=m.url(u);if(tg)e.target=tg=='new'?'_blank':tg=='top'?'_top':tg;}
  else if(t.sub)e.tabIndex=0;
  if(t.tip)e.title=t.tip;
  t.paint(1);},
 // Looks: 0 normal, 1 mouse over (also while its group is open), 2 pressed
 // (the mouse-over look when the menu ignores the third state).
 lk:function(){var t=this;return t.down?2:t.hov||t.sub&&t.sub.on?1:0;},
 // A look's style and edge images; key: all that shapes a new item's own style.
 looks:function(k){var t=this,m=t.g.pm,c=m.css[t.st[k]]||m.css[t.st[k?1:0]]||m.css[t.st[0]],o={c:c};
  if(t.im){o.li=m.img(t.li[k]);o.ri=m.img(t.ri[k]);o.bt=t.bt[k]&&m.img(c&&c.bi);}
  o.key=[S(t.ln)?'a':'div',iw(o.li),iw(o.ri),t.mw,t.mh,o.bt?1:0].join();return o;},
 // What sizes a look's box: font, padding, border, text and images.
 size:function(k){var t=this,c=t.looks(k).c,x=t.tx[k];if(x==null)x=t.tx[0];
  return [c&&c.f,c&&c.p,bw(c),S(x),t.im&&[t.im[k],t.ia[k],t.ar[k],t.li[k],t.ri[k]]].join('\n');},
 paint:function(force){var t=this,m=t.g.pm,k=t.lk(),c,e=t.el,s,al,P,b,x,o,im,ia,ar,li,ri,bt,sig,ct,tx,ig,lay,col,i,fresh,mw,mh;
  if(e&&t.sub){e.setAttribute('aria-haspopup','true');e.setAttribute('aria-expanded',t.sub.on?'true':'false');e.setAttribute('aria-controls',t.sub.id);}
  if(!e||!force&&k==t.state)return;s=e.style;
  o=t.looks(k);c=o.c;li=o.li;ri=o.ri;bt=o.bt;
  al=c&&c.al!=null?c.al:1;P=pads(c);b=bw(c);x=t.tx[k];if(x==null)x=t.tx[0];
  if(t.im){im=m.img(t.im[k]);ia=t.ia[k];ar=m.img(t.ar[k]);}
  // A new item's style is its look's alone: the first item of a look leaves
  // a copy of its element for the next ones, which need no style writes
  // (with the items' events taken by their groups: the build of a 1,000-item
  // menu 86 -> 46 ms, edit to preview 151 -> 113 ms).
  if(t.state<0&&c){if(!c.made)c.made={};fresh=o.key;}
  // An item in its Mouse Over or pressed look keeps at least its Normal
  // box: a look narrower than the Normal one would move the neighbours
  // under the pointer, so that the pointer left the item by standing still.
  // Only where the looks differ in what sizes them, to the fraction of a
  // pixel (the box in whole pixels where a transform or zoom changes it).
  if(!t.state&&k){t.nw=t.nh=0;if(t.size(k)!=t.size(0)){mw=e.getBoundingClientRect();t.nw=e.offsetWidth;t.nh=e.offsetHeight;
   if(Math.abs(mw.width-t.nw)<1&&Math.abs(mw.height-t.nh)<1){t.nw=mw.width;t.nh=mw.height;}}}
  t.state=k;
  if(!(fresh&&t.cp)){look(e,c,m);font(s,c&&c.f);s.textDecoration=c&&c.ul?'underline':'none';s.cursor=c&&c.c!=null&&CUR[c.c]||(S(t.ln)?'pointer':'inherit');
   s.padding=P[0]+'px '+(P[1]+iw(ri))+'px '+P[2]+'px '+(P[3]+iw(li))+'px';
   mw=Math.max(t.mw>0?t.mw+2*b:0,k?t.nw:0);mh=Math.max(t.mh>0?t.mh+2*b:0,k?t.nh:0);
   s.minWidth=mw?mw+'px':'auto';s.minHeight=mh?mh+'px':'auto';
   s.textAlign=['left','center','right'][al]||'center';if(bt)s.backgroundImage='none';
   if(fresh&&!c.made[fresh]){c.made[fresh]=tpl(S(t.ln)?'a':'div',ITEM);c.made[fresh].style.cssText=s.cssText;}}
  sig=[S(x),im&&im.u,ia,ar&&ar.u,li&&li.u,ri&&ri.u,bt&&bt.u,al].join('\n');
  if(sig==t.sig)return;t.sig=sig;e.innerHTML='';
  // A tile "between the fixed images" lies on its own layer between them.
  if(bt){lay=mk('div',e,'position:absolute;top:0;bottom:0');lay.style.left=iw(li)+'px';lay.style.right=iw(ri)+'px';
   lay.style.backgroundImage='url("'+bt.u+'")';}
  col=ia==0||ia==2;
  ct=mk('div',e,'position:relative;flex:1 1 auto;display:flex;flex-direction:'+(col?'column':'row')+
   ';align-items:'+(col?ALIGN[al]||'center':'center')+';justify-content:'+(col?'center':ALIGN[al]||'center'));
  // Image placement: 0 above, 1 right of, 2 below, 3 left of the text.
  if(im)ig=img(im,ct);
  // The text shrinks as a flex item does by default: in a group narrower
  // than the text it wraps (pre-wrap) instead of running out on both sides.
  if(S(x)!==''){tx=mk('span',ct,'display:inline;flex:0 1 auto;white-space:'+(t.g.w>0?'pre-wrap':'pre'));
   // Text with no markup, entity or carriage return reads the same without the HTML parser.
   if(/[<&\r\0]/.test(S(x)))html(tx,S(x));else tx.textContent=S(x);}
  if(ig&&tx&&(ia==1||ia==2))ct.appendChild(ig);
  if(ar){ig=img(ar,e);ig.style[m.rtl?'marginRight':'marginLeft']='4px';}
  if(li)edge(img(li,e),'left');if(ri)edge(img(ri,e),'right');
  // Images whose size the menu file does not give are measured when they
  // arrive, and the group is laid out again with them.
  for(ig=e.getElementsByTagName('img'),i=0;i<ig.length;i++)if(!ig[i].complete&&!(ig[i].getAttribute('width')&&ig[i].getAttribute('height')))
   on(ig[i],'load',function(){t.g.relay();});},
 over:function(){var t=this,g=t.g,m=g.pm;if(t.hov){if(t.sub&&!t.sub.on&&t.sub.when!=1)t.sub.show(0);return;}t.hov=1;t.paint();run(t.js[1],t.el,m);
  if(t.sb)w.status=t.sb;g.shut(t);
  if(t.sub){if(t.sub.when!=1)t.sub.show(0);}else if(g==m.root&&m.frame)t.cross();},
 out:function(){var t=this;t.hov=t.down=0;t.paint();run(t.js[0],t.el,t.g.pm);if(t.sb)w.status='';
  if(t.xg)try{if(!t.xg.pm.ptr)t.xg.pm.outside();}catch(e){}},
 // Before a tap is taken for a click: whether the item's submenu was open, and when.
 touch:function(tap){var t=this,x=t.xg;t.was=t.sub?t.sub.on:!!(x&&x==t.g.pm.xg&&x.on);t.tt=tap?+new Date():0;},
 click:function(ev){var t=this,m=t.g.pm;
  // Ctrl, Shift or Meta on a link: the browser opens it in a new tab or window.
  if(t.el.href&&(ev.ctrlKey||ev.shiftKey||ev.metaKey)){m.closeAll();return;}
  if(ev.preventDefault)ev.preventDefault();
  // A finger cannot hover: the first tap opens the submenu, a tap on the open item follows its link.
  if(!t.was&&(ev.pointerType=='touch'||t.tt&&+new Date()-t.tt<1500)){t.tt=0;
   if(t.sub){t.sub.show(0);return;}if(t.g==m.root&&m.frame&&t.cross())return;}
  t.act();},
 // Tab and Shift+Tab go through the open submenus in menu order; past the
 // last item the browser takes the focus on, from the main group.
 tab:function(ev){var t=this,m=t.g.pm,o=m.order(),k=o.indexOf(t),b=ev.shiftKey,x=o[k+(b?-1:1)],r,i;
  if(k<0)return;
  if(x){x.el.focus();if(ev.preventDefault)ev.preventDefault();return;}
  if(b||t.g==m.root)return;
  for(r=m.root.all(),i=r.length-1;i>=0;i--)if(r[i].el&&r[i].el.tabIndex>=0){r[i].el.focus();break;}
  m.closeAll();},
 act:function(){var t=this,m=t.g.pm,u=t.ln,tg=t.tg,f;run(t.js[2],t.el,m);
  if(t.sub&&t.sub.when==1)t.sub.show(0);
  if(u==null||u==='')return;u=m.url(u);
  // The link is followed: nothing of the menu stays open behind it.
  m.closeAll();
  try{if(tg=='new')w.open(u,'_blank');else if(tg=='top')w.top.location.href=u;
   else if(tg){f=findFrame(w.top,tg);if(f)f.location.href=u;else w.open(u,tg);}
   else w.location.href=u;}catch(e){w.location.href=u;}},
 // The main group's item k (counting the header) opens "orv<menu>_sub_<k>"
 // of the submenus frame.
 cross:function(){var t=this,m=t.g.pm,sw=findFrame(w.top,m.frame),g,r,p,v;if(!sw||sw==w)return;
  try{g=sw['orv'+m.name+'_sub_'+(t.g.all().indexOf(t)+1)];}catch(e){return;}
  if(!g||!g.frameShow)return;r=t.el.getBoundingClientRect();p=topPos(w);v=vp();
  m.xg=t.xg=g;g.frameShow({l:r.left+p.x,t:r.top+p.y},{l:p.x,t:p.y,r:p.x+v.w,b:p.y+v.h});return g;}
};
function img(i,p){var e=mk('img',p,'display:block;flex:none'),s=e.style;e.src=i.u;if(i.w){e.width=i.w;s.width=i.w+'px';}if(i.h){e.height=i.h;s.height=i.h+'px';}e.alt='';
 if(!i.w)on(e,'load',function(){i.nw=e.naturalWidth;});return e;}
// An edge image's width: from the menu file, else as measured when it arrived.
function iw(i){return i?i.w||i.nw||0:0;}
function edge(e,side){var s=e.style;s.position='absolute';s.top=s.bottom='0';s.margin='auto 0';s[side]='0';}
// Dragging a movable menu by its header or footer.
function drag(m,ev){var r=m.root,e=r.el,b=box(e),x=b.l,y=b.t,sx=ev.clientX,sy=ev.clientY,
 mv=function(v){var p=vp(),z=zoom().z;r.man=1;setPos(e,x+(v.clientX-sx)/z,y+(v.clientY-sy)/z);r.vx=e.px-p.x;r.vy=e.py-p.y;},
 up=function(){d.removeEventListener('mousemove',mv,true);d.removeEventListener('mouseup',up,true);};
 if(ev.preventDefault)ev.preventDefault();m.closeAll();
 on(d,'mousemove',mv,1);on(d,'mouseup',up,1);}

// ---- the calls of the compiled menu file
w.orvCreateMenu=function(){var a=arguments,m=new Menu(a);
 return m.root=new Group(m,null,{t:a[12],when:a[1],off:a[2],how:a[3],dir:a[4],al:a[5],cs:a[13],gap:a[14],uw:a[15],uh:a[16],
  jo:a[17],jc:a[18],op:a[19],num:a[21],w:a[24],dr:a[7]});};
// orvShowGroup('<menu>-<group>',group corner,element corner,offset x,offset y)
// shows a group at the page element "orvAnchor-<menu>-<group>".
w.orvShowGroup=function(name,gc,ec,ox,oy){var g=w.orvReg[S(name)],m,a;if(!g)return;m=g.pm;
 if(!m.built){m.buildMenu();if(!m.built)return;}
 m.inside();a=d.getElementById('orvAnchor-'+S(name));if(g.on&&g.at&&g.anch==a)return;
 m.closeAll();g.popAt(a,N(gc),N(ec),ox,oy);
 if(a&&!a.orvL){a.orvL=1;on(a,'mouseleave',function(){m.outside();});on(a,'mouseenter',function(){m.inside();});}};

var AA='A1';
// Preview only: a right-click on the menu asks the program, through the
// preview's second frame, to select the element clicked:
// "rrp.html?&n=<node key>&m=<open groups, each followed by !>".
w.orvRc=function(ev,m,t){var f=findFrame(w.top,'orv123footer'),i,l='',p;if(!f)return;
 if(ev.preventDefault)ev.preventDefault();
 for(i=0;i<m.open.length;i++)if(m.open[i].ix>0)l+=m.open[i].ix+'!';
 p=m.path.substring(0,m.path.lastIndexOf('/')+1);
 f.location.href=p+'rrp.html?&n='+encodeURIComponent(S(t&&t.key!=null?t.key:'undefined'))+'&m='+l;};
var AA='A2';
})(window);
